// The board's logical state and rules with no engine: a move, its whole
// resolution as the cells play it out when the player waits for rest (merges
// one pair at a time, rings sent back, the follow-up on the cell that gets
// them) and the collection pass of the outcome check.
#pragma once

#include "solver/SolverLevel.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tintrove {

enum class ModelDirection : uint8_t { Up = 0, Right = 1, Down = 2, Left = 3 };

struct ModelMove {
    int32_t X = 0;
    int32_t Y = 0;
    ModelDirection Direction = ModelDirection::Up;

    friend bool operator==(const ModelMove&, const ModelMove&) = default;
};

// "X,Y:D" with D one of U, R, D, L, as `tintrove replay` takes it.
std::string MoveText(const ModelMove& move);

enum class MoveOutcome {
    Rested,     // the move was played and the board came to rest
    Illegal,    // the game refuses it: nothing changed
    NeverRests, // rings would be sent back and forth for ever
};

// What the last move's resolution showed: a designer checks with it that a
// level's shortest win really teaches the idea it stands for.
struct PlayEvents {
    int32_t Merges = 0;
    int32_t MergesToBottom = 0;
    int32_t Returns = 0; // landings whose unmatched rings flipped back
};

class BoardModel {
public:
    // What a player would expect back on undo, and nothing more: the stacks,
    // which neighbour each cell's last stack came from, where its merged rings
    // go, and which destinations have collected.
    struct Cell {
        uint8_t Count = 0;
        // The neighbour whose stack last moved onto this cell, as a
        // ModelDirection from here, or NoSource.
        uint8_t FlipSource = NoSource;
        bool MergedRingsGoesToTop = true;
        std::array<uint8_t, SolverLevel::MaxRings> Rings{}; // index 0 is the bottom

        uint8_t Bottom() const { return Rings[0]; }
    };
    static constexpr uint8_t NoSource = 4;

    explicit BoardModel(const SolverLevel& level);

    const SolverLevel& GetLevel() const { return *Level; }
    const Cell& GetCell(int32_t cell) const { return Cells[static_cast<size_t>(cell)]; }
    uint32_t GetCollectedMask() const { return CollectedMask; }
    bool IsCollected(size_t destination) const { return (CollectedMask >> destination) & 1u; }
    // The rings each destination took, bottom of the cell first (the game's
    // list order), when collection was recorded.
    const std::vector<std::vector<uint8_t>>& GetCollectedRings() const { return CollectedRings; }
    void RecordCollectedRings(bool record);

    // A position of the level taken from elsewhere (the game's board): a
    // cell's stack with what decides its next resolution, and whether a
    // destination has collected.
    void SetCell(int32_t cell, const Cell& content);
    void SetCollected(size_t destination, bool collected);

    int32_t RingsOnBoard() const { return RingsLeft; }
    int32_t OccupiedCells() const;
    bool IsEmpty() const { return RingsLeft == 0; }

    // The target cell of a move from `cell`, or -1 off the board.
    int32_t Neighbour(int32_t cell, ModelDirection direction) const;
    bool IsLegal(const ModelMove& move) const;
    // Plays the move, resolves it to rest and runs the collection pass.
    MoveOutcome Play(const ModelMove& move);
    // Every move a player can make from here whose rings come to rest.
    std::vector<ModelMove> MovesThatRest() const;
    // Plays into `next`, one after another, each move from here whose rings
    // come to rest, cell by cell and direction by direction, and hands it to
    // `visit(cell, direction)`. A visit that returns false ends the walk,
    // which then returns false.
    template <class Visit> bool ForEachMoveThatRests(BoardModel& next, Visit&& visit) const {
        for (int32_t cell = 0; cell < Level->CellCount(); ++cell) {
            if (GetCell(cell).Count == 0) {
                continue;
            }
            for (uint8_t direction = 0; direction < 4; ++direction) {
                const ModelMove move{Level->CellX(cell), Level->CellY(cell),
                                     static_cast<ModelDirection>(direction)};
                if (!IsLegal(move)) {
                    continue;
                }
                next = *this;
                if (next.Play(move) == MoveOutcome::Rested && !visit(cell, direction)) {
                    return false;
                }
            }
        }
        return true;
    }
    const PlayEvents& GetLastEvents() const { return Events; }
    // The outcome check's collection pass; the game runs it on every idle
    // frame, so it also runs once before the first move.
    void CollectFinishedStacks();

    // Whether the rings on the board can still fill every destination that has
    // not collected: every ring leaves only into a destination, which takes an
    // exact count.
    bool CanStillBeWon() const;

    // The packed form of the state, the level's KeyWords words: equal exactly
    // when the states are equal. Words past the key's end are zero.
    void PackKey(uint64_t* words) const;
    // Takes back a state written by PackKey for the same level.
    void UnpackKey(const uint64_t* words);
    // The packed form as bytes, appended; MaxKeySize of them.
    void AppendKey(std::vector<uint8_t>& key) const;
    size_t MaxKeySize() const;
    // Takes back a state written by AppendKey for the same level.
    void LoadKey(const uint8_t* key);

    // A set of cells, bit n for cell n.
    using CellMask = std::array<uint64_t, SolverLevel::MaxCells / 64>;

private:
    bool PlayMove(int32_t from, int32_t to, ModelDirection direction);
    // The collection pass over the cells whose bits `cells` sets, in order.
    void CollectStacks(const CellMask& cells);
    // Resolves a cell whose rings have just landed; returns the cell it sent
    // rings back to, or -1 when nothing went back.
    int32_t Resolve(int32_t cell);

    const SolverLevel* Level;
    std::vector<Cell> Cells;
    uint32_t CollectedMask = 0;
    int32_t RingsLeft = 0;
    bool RecordCollected = false;
    PlayEvents Events;
    // The cells the move being played changed (bit n for cell n).
    CellMask Touched{};
    std::vector<std::vector<uint8_t>> CollectedRings;
};

} // namespace tintrove
