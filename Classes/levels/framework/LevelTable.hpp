// LevelTable: every level of the game, in the order the player meets them. The table
// itself lives in levels/LevelTable.cpp, the one file that includes every level; the
// registry asks it for a level by tag and keeps only the player's progress.
//
//     if (const LevelRow* row = LevelTable::find(5)) GameScene* level = row->create();
#pragma once

class GameScene;

struct LevelRow {
    int tag;
    const char* className;
    // Null while the level is not built: the template level plays it, with its number.
    GameScene* (*create)();
    // The sprite sheet the level draws its world from: the level map fetches it ahead.
    const char* sheet;
};

namespace LevelTable {

// The row of `tag`, or null for a tag that names no level.
[[nodiscard]] const LevelRow* find(int tag);

}  // namespace LevelTable
