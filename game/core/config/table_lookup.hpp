#pragma once
// The one lookup every fixed table of the game goes through: the entry of a
// key, or null when the table has none. Callers that can meet a missing key
// say once, in their own words, what is left undone.
//
//   const std::string* path = FindEntry(AudioConfig::dictAudioPaths(), sound);
//   if (!path) { LogError("no sound path for " + DescribeEnum(sound)); return; }

namespace game {

template <class Table, class Key>
const typename Table::mapped_type* FindEntry(const Table& table, const Key& key) {
    auto it = table.find(key);
    return it == table.end() ? nullptr : &it->second;
}

template <class Table, class Key>
typename Table::mapped_type* FindEntry(Table& table, const Key& key) {
    auto it = table.find(key);
    return it == table.end() ? nullptr : &it->second;
}

}  // namespace game
