#include "solver/BoardModel.h"

#include <algorithm>
#include <bit>
#include <set>

namespace tintrove {

namespace {

// A resolution that runs longer than this is watched for a repeated board; a
// chain of a few merges and returns, as real play makes, never gets here.
constexpr int StepsBeforeWatching = 64;
constexpr int MaxResolutionSteps = 10000;
// Marks a live cell in the state's key; ring counts stay below it.
constexpr uint8_t LiveBit = 0x40;
static_assert(SolverLevel::MaxRings < LiveBit);

ModelDirection Opposite(ModelDirection direction) {
    return static_cast<ModelDirection>((static_cast<uint8_t>(direction) + 2) % 4);
}

} // namespace

std::string MoveText(const ModelMove& move) {
    static constexpr char Letters[] = {'U', 'R', 'D', 'L'};
    return std::to_string(move.X) + "," + std::to_string(move.Y) + ":" +
           Letters[static_cast<uint8_t>(move.Direction) & 3];
}

BoardModel::BoardModel(const SolverLevel& level)
    : Level(&level), Cells(static_cast<size_t>(level.CellCount())) {
    for (size_t cell = 0; cell < Cells.size(); ++cell) {
        if (level.StartRings[cell] != 0) {
            Cells[cell].Rings[0] = level.StartRings[cell];
            Cells[cell].Count = 1;
            ++RingsLeft;
        }
    }
    CollectedRings.resize(level.Destinations.size());
}

void BoardModel::RecordCollectedRings(bool record) {
    RecordCollected = record;
}

void BoardModel::SetCell(int32_t cell, const Cell& content) {
    Cell& place = Cells[static_cast<size_t>(cell)];
    RingsLeft += content.Count - place.Count;
    place = content;
}

void BoardModel::SetCollected(size_t destination, bool collected) {
    const uint32_t bit = 1u << destination;
    CollectedMask = collected ? (CollectedMask | bit) : (CollectedMask & ~bit);
}

int32_t BoardModel::OccupiedCells() const {
    return static_cast<int32_t>(
        std::count_if(Cells.begin(), Cells.end(), [](const Cell& cell) { return cell.Count > 0; }));
}

int32_t BoardModel::Neighbour(int32_t cell, ModelDirection direction) const {
    return Level->Neighbours[static_cast<size_t>(cell)][static_cast<uint8_t>(direction) & 3];
}

bool BoardModel::IsLegal(const ModelMove& move) const {
    if (move.X < 0 || move.Y < 0 || move.X >= Level->Width || move.Y >= Level->Height) {
        return false;
    }
    const int32_t from = Level->CellIndex(move.X, move.Y);
    const int32_t to = Neighbour(from, move.Direction);
    if (to < 0) {
        return false;
    }
    const Cell& source = Cells[static_cast<size_t>(from)];
    const Cell& target = Cells[static_cast<size_t>(to)];
    if (source.Count == 0 || Level->Blocked[static_cast<size_t>(to)]) {
        return false;
    }
    if (target.Count == 0 || source.Bottom() == target.Bottom()) {
        return true;
    }
    return Level->CanMix[source.Bottom()][target.Bottom()];
}

MoveOutcome BoardModel::Play(const ModelMove& move) {
    if (!IsLegal(move)) {
        return MoveOutcome::Illegal;
    }
    const int32_t from = Level->CellIndex(move.X, move.Y);
    const int32_t to = Neighbour(from, move.Direction);
    Events = {};
    Touched = 0;
    if (!PlayMove(from, to, move.Direction)) {
        return MoveOutcome::NeverRests;
    }
    // The board was collected at rest before the move, and a destination that
    // collects only ever stops taking: only a stack the move changed can go.
    CollectStacks(Touched);
    return MoveOutcome::Rested;
}

std::vector<ModelMove> BoardModel::MovesThatRest() const {
    std::vector<ModelMove> moves;
    for (int32_t cell = 0; cell < Level->CellCount(); ++cell) {
        for (uint8_t direction = 0; direction < 4; ++direction) {
            const ModelMove move{Level->CellX(cell), Level->CellY(cell),
                                 static_cast<ModelDirection>(direction)};
            BoardModel trial = *this;
            if (trial.Play(move) == MoveOutcome::Rested) {
                moves.push_back(move);
            }
        }
    }
    return moves;
}

bool BoardModel::PlayMove(int32_t from, int32_t to, ModelDirection direction) {
    Cell& source = Cells[static_cast<size_t>(from)];
    Cell& target = Cells[static_cast<size_t>(to)];
    Touched |= (uint64_t{1} << from) | (uint64_t{1} << to);
    target.FlipSource = static_cast<uint8_t>(Opposite(direction));
    // The stack turns over: its top ring lands lowest.
    for (int i = source.Count - 1; i >= 0; --i) {
        target.Rings[target.Count++] = source.Rings[static_cast<size_t>(i)];
    }
    source.Count = 0;

    // Where merged rings of this landing go is fixed now, from the first pair
    // of differing neighbours, whether or not that pair mixes.
    target.MergedRingsGoesToTop = true;
    const int n = target.Count;
    for (int i = 0; i + 1 < n; ++i) {
        if (target.Rings[static_cast<size_t>(i)] != target.Rings[static_cast<size_t>(i) + 1]) {
            target.MergedRingsGoesToTop = !(i < (n - 1) / 2);
            break;
        }
    }

    // One cell resolves at a time: the one the rings just landed on. Rings it
    // sends back land on its flip source, which then resolves in turn with the
    // flip source and placement its own last landing left it.
    int32_t resolving = to;
    std::set<std::vector<uint8_t>> seen;
    for (int step = 0; resolving >= 0; ++step) {
        if (step > MaxResolutionSteps) {
            return false;
        }
        if (step > StepsBeforeWatching) {
            std::vector<uint8_t> key;
            key.push_back(static_cast<uint8_t>(resolving));
            AppendKey(key);
            if (!seen.insert(std::move(key)).second) {
                return false;
            }
        }
        resolving = Resolve(resolving);
        if (resolving == -2) {
            return false;
        }
    }
    return true;
}

int32_t BoardModel::Resolve(int32_t index) {
    Cell& cell = Cells[static_cast<size_t>(index)];
    std::set<std::vector<uint8_t>> seen;
    for (int merges = 0;; ++merges) {
        const int n = cell.Count;
        if (n < 2) {
            return -1;
        }
        if (merges > StepsBeforeWatching) {
            std::vector<uint8_t> stack(cell.Rings.begin(), cell.Rings.begin() + n);
            if (merges > MaxResolutionSteps || !seen.insert(std::move(stack)).second) {
                return -2;
            }
        }
        bool unmixable = false;
        bool merged = false;
        for (int i = 0; i + 1 < n; ++i) {
            const uint8_t lower = cell.Rings[static_cast<size_t>(i)];
            const uint8_t upper = cell.Rings[static_cast<size_t>(i) + 1];
            if (lower == upper) {
                continue;
            }
            const uint8_t mix = Level->MixTo[lower][upper];
            if (mix == SolverLevel::NoMix) {
                unmixable = true;
                continue;
            }
            // Both rings take the mix colour and move together to one end.
            auto begin = cell.Rings.begin();
            std::copy(begin + i + 2, begin + n, begin + i);
            if (cell.MergedRingsGoesToTop) {
                cell.Rings[static_cast<size_t>(n) - 2] = mix;
                cell.Rings[static_cast<size_t>(n) - 1] = mix;
            } else {
                std::copy_backward(begin, begin + n - 2, begin + n);
                cell.Rings[0] = mix;
                cell.Rings[1] = mix;
            }
            merged = true;
            ++Events.Merges;
            Events.MergesToBottom += cell.MergedRingsGoesToTop ? 0 : 1;
            break;
        }
        if (merged) {
            continue;
        }
        if (!unmixable || cell.FlipSource == NoSource) {
            return -1;
        }
        // Every ring that differs from the bottom flips back, topmost first,
        // so it lands upside down on the flip source.
        const int32_t back = Neighbour(index, static_cast<ModelDirection>(cell.FlipSource));
        Cell& giver = Cells[static_cast<size_t>(back)];
        Touched |= uint64_t{1} << back;
        const uint8_t bottom = cell.Bottom();
        for (int i = n - 1; i >= 0; --i) {
            if (cell.Rings[static_cast<size_t>(i)] != bottom) {
                giver.Rings[giver.Count++] = cell.Rings[static_cast<size_t>(i)];
            }
        }
        int kept = 0;
        for (int i = 0; i < n; ++i) {
            if (cell.Rings[static_cast<size_t>(i)] == bottom) {
                cell.Rings[static_cast<size_t>(kept++)] = bottom;
            }
        }
        cell.Count = static_cast<uint8_t>(kept);
        ++Events.Returns;
        return back;
    }
}

void BoardModel::CollectFinishedStacks() {
    CollectStacks(~uint64_t{0});
}

void BoardModel::CollectStacks(uint64_t cells) {
    for (uint64_t rest = cells & ((Cells.size() >= 64 ? 0 : uint64_t{1} << Cells.size()) - 1);
         rest != 0; rest &= rest - 1) {
        const auto index = static_cast<size_t>(std::countr_zero(rest));
        Cell& cell = Cells[index];
        if (cell.Count == 0) {
            continue;
        }
        const int8_t destination = Level->DestinationOf[cell.Bottom()];
        if (destination < 0 || IsCollected(static_cast<size_t>(destination))) {
            continue;
        }
        const int32_t k = Level->Destinations[static_cast<size_t>(destination)].RingsCount;
        if (k < 1 || k > cell.Count) {
            continue;
        }
        // The top k rings go, whatever their colours; the rest stay.
        const int first = cell.Count - k;
        if (RecordCollected) {
            CollectedRings[static_cast<size_t>(destination)].assign(
                cell.Rings.begin() + first, cell.Rings.begin() + cell.Count);
        }
        cell.Count = static_cast<uint8_t>(first);
        RingsLeft -= k;
        CollectedMask |= 1u << destination;
    }
}

bool BoardModel::CanStillBeWon() const {
    int32_t wanted = 0;
    for (size_t d = 0; d < Level->Destinations.size(); ++d) {
        if (!IsCollected(d)) {
            wanted += Level->Destinations[d].RingsCount;
        }
    }
    return wanted == RingsLeft;
}

void BoardModel::AppendKey(std::vector<uint8_t>& key) const {
    // A cell's flip source and merge placement are read only when rings are
    // sent back to it. An empty cell gets rings sent back only from a cell
    // whose flip source it is, and a landing overwrites both; so on an empty
    // cell that no live cell points at, they can never be read again, and
    // states that differ only there are the same state.
    uint64_t occupied = 0;
    for (size_t index = 0; index < Cells.size(); ++index) {
        occupied |= static_cast<uint64_t>(Cells[index].Count > 0) << index;
    }
    uint64_t live = occupied;
    for (uint64_t rest = occupied; rest != 0; rest &= rest - 1) {
        // Follow the chain of flip sources until it meets a cell already known live.
        for (auto at = static_cast<int32_t>(std::countr_zero(rest));
             Cells[static_cast<size_t>(at)].FlipSource != NoSource;) {
            const int32_t source = Neighbour(
                at, static_cast<ModelDirection>(Cells[static_cast<size_t>(at)].FlipSource));
            if (((live >> source) & 1u) != 0) {
                break;
            }
            live |= uint64_t{1} << source;
            at = source;
        }
    }
    // Per cell: the ring count with bit 6 set when the cell is live, then for
    // a live cell its flip source and placement, then the rings bottom first.
    // A blocked cell never holds rings nor is pointed at, so it costs one byte.
    // This runs for every state the search generates: it is written into room
    // on the stack and appended once.
    std::array<uint8_t, 2 * SolverLevel::MaxCells + SolverLevel::MaxRings + 4> room;
    uint8_t* out = room.data();
    for (size_t index = 0; index < Cells.size(); ++index) {
        const Cell& cell = Cells[index];
        if (((live >> index) & 1u) == 0) {
            *out++ = 0;
            continue;
        }
        *out++ = static_cast<uint8_t>(cell.Count | LiveBit);
        *out++ = static_cast<uint8_t>(cell.FlipSource | (cell.MergedRingsGoesToTop << 3));
        out = std::copy(cell.Rings.begin(), cell.Rings.begin() + cell.Count, out);
    }
    for (int shift = 0; shift < 32; shift += 8) {
        *out++ = static_cast<uint8_t>(CollectedMask >> shift);
    }
    key.insert(key.end(), room.data(), out);
}

size_t BoardModel::MaxKeySize() const {
    return 2 * Cells.size() + static_cast<size_t>(Level->RingCount) + 4;
}

void BoardModel::LoadKey(const uint8_t* key) {
    RingsLeft = 0;
    for (Cell& cell : Cells) {
        const uint8_t head = *key++;
        cell.Count = static_cast<uint8_t>(head & ~LiveBit);
        cell.FlipSource = NoSource;
        cell.MergedRingsGoesToTop = true;
        if ((head & LiveBit) != 0) {
            cell.FlipSource = *key & 7;
            cell.MergedRingsGoesToTop = (*key++ >> 3) & 1;
            std::copy(key, key + cell.Count, cell.Rings.begin());
            key += cell.Count;
        }
        RingsLeft += cell.Count;
    }
    CollectedMask = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        CollectedMask |= static_cast<uint32_t>(*key++) << shift;
    }
}

} // namespace tintrove
