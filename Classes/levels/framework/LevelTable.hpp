// LevelTable: every level of the game, in the order the player meets them, after the
// template level in row 0. The table itself lives in levels/LevelTable.cpp, the one
// file that includes every level; the registry asks it for a level by tag and keeps
// only the player's progress.
//
//     GameScene* level = LevelTable::rowOrTemplate(5).kind.create();
#pragma once

class GameScene;

// What the table knows of a level's class: how to make one, the class's own name,
// and the sprite sheet it draws its world from (the level map fetches it ahead).
struct LevelKind {
    GameScene* (*create)();
    const char* (*className)();
    const char* sheet;
};

struct LevelRow {
    int tag;
    const LevelKind& kind;
};

namespace LevelTable {

// The row of `tag` (row 0 is the template level), or null for a tag that names none.
[[nodiscard]] const LevelRow* find(int tag);
// The row of `tag`, or the template's for a tag that names no level.
[[nodiscard]] const LevelRow& rowOrTemplate(int tag);

}  // namespace LevelTable
