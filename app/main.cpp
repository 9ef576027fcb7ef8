#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/scene.hpp"

int main(int argc, char** argv) {
    long frames = -1;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--headless") continue;
        if (a == "--frames" && i + 1 < argc) {
            frames = std::strtol(argv[++i], nullptr, 10);
            continue;
        }
        std::fprintf(stderr, "usage: ragyard [--headless] [--frames N]\n");
        return 2;
    }
    ry::Scene scene;
    for (long f = 0; frames < 0 || f < frames; ++f) scene.Frame(1.0 / 90.0);
    return 0;
}
