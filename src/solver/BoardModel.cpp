#include "solver/BoardModel.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <set>

namespace tintrove {

namespace {

// A resolution that runs longer than this is watched for a repeated board; a
// chain of a few merges and returns, as real play makes, never gets here.
constexpr int StepsBeforeWatching = 64;
constexpr int MaxResolutionSteps = 10000;
static_assert(SolverLevel::MaxRings < 63, "a unary ring count fits one word");

void Add(BoardModel::CellMask& cells, int32_t cell) {
    cells[static_cast<size_t>(cell) >> 6] |= uint64_t{1} << (cell & 63);
}

bool Has(const BoardModel::CellMask& cells, int32_t cell) {
    return ((cells[static_cast<size_t>(cell) >> 6] >> (cell & 63)) & 1u) != 0;
}

// Writes and reads fields of a few bits each, lowest bit first, in words that
// start at zero.
class BitWriter {
public:
    explicit BitWriter(uint64_t* words) : Words(words) {}
    void Put(uint64_t value, int bits) {
        const size_t word = At >> 6;
        const int offset = static_cast<int>(At & 63);
        Words[word] |= value << offset;
        if (offset + bits > 64) {
            Words[word + 1] |= value >> (64 - offset);
        }
        At += static_cast<size_t>(bits);
    }

private:
    uint64_t* Words;
    size_t At = 0;
};

class BitReader {
public:
    explicit BitReader(const uint64_t* words) : Words(words) {}
    // The next 64 bits, not taken.
    uint64_t Peek() const {
        const size_t word = At >> 6;
        const int offset = static_cast<int>(At & 63);
        uint64_t value = Words[word] >> offset;
        if (offset != 0 && ((word + 1) << 6) < End) {
            value |= Words[word + 1] << (64 - offset);
        }
        return value;
    }
    uint64_t Get(int bits) {
        if (bits == 0) {
            return 0;
        }
        const uint64_t value = Peek() & ((uint64_t{1} << bits) - 1);
        At += static_cast<size_t>(bits);
        return value;
    }
    // A count written as that many ones and a zero.
    int GetUnary() {
        const int count = std::countr_one(Peek());
        At += static_cast<size_t>(count) + 1;
        return count;
    }
    void SetEnd(size_t words) { End = words << 6; }

private:
    const uint64_t* Words;
    size_t At = 0;
    size_t End = SIZE_MAX;
};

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
    Touched = {};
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
    BoardModel trial = *this;
    ForEachMoveThatRests(trial, [&](int32_t cell, uint8_t direction) {
        moves.push_back(
            {Level->CellX(cell), Level->CellY(cell), static_cast<ModelDirection>(direction)});
        return true;
    });
    return moves;
}

bool BoardModel::PlayMove(int32_t from, int32_t to, ModelDirection direction) {
    Cell& source = Cells[static_cast<size_t>(from)];
    Cell& target = Cells[static_cast<size_t>(to)];
    Add(Touched, from);
    Add(Touched, to);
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
        Add(Touched, back);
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
    CellMask every{};
    for (int32_t cell = 0; cell < static_cast<int32_t>(Cells.size()); ++cell) {
        Add(every, cell);
    }
    CollectStacks(every);
}

void BoardModel::CollectStacks(const CellMask& cells) {
    for (size_t word = 0; word < cells.size(); ++word) {
        for (uint64_t rest = cells[word]; rest != 0; rest &= rest - 1) {
            const size_t index = (word << 6) + static_cast<size_t>(std::countr_zero(rest));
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

void BoardModel::PackKey(uint64_t* words) const {
    // A cell's flip source and merge placement are read only when rings are
    // sent back to it. An empty cell gets rings sent back only from a cell
    // whose flip source it is, and a landing overwrites both; so on an empty
    // cell that no live cell points at, they can never be read again, and
    // states that differ only there are the same state. Every occupied cell
    // is live, and so is each empty cell on the chain of flip sources from
    // one (a chain that reaches an occupied cell goes on from there anyway).
    CellMask live{};
    for (const int16_t index : Level->PlayableCells) {
        const Cell& cell = Cells[static_cast<size_t>(index)];
        if (cell.Count == 0) {
            continue;
        }
        for (int32_t at = index; Cells[static_cast<size_t>(at)].FlipSource != NoSource;) {
            const int32_t source = Neighbour(
                at, static_cast<ModelDirection>(Cells[static_cast<size_t>(at)].FlipSource));
            if (Cells[static_cast<size_t>(source)].Count != 0 || Has(live, source)) {
                break;
            }
            Add(live, source);
            at = source;
        }
    }
    // Fields of a few bits each, lowest bit first, gathered in a register.
    uint64_t* out = words;
    uint64_t gathered = 0;
    int used = 0;
    const auto put = [&](uint64_t value, int bits) {
        gathered |= value << used;
        // The bits that did not fit, 0 when all did.
        const uint64_t spill = (value >> 1) >> (63 - used);
        used += bits;
        if (used >= 64) {
            *out++ = gathered;
            gathered = spill;
            used -= 64;
        }
    };
    const int colorBits = Level->ColorBits;
    const int perWord = 64 / colorBits;
    for (const int16_t index : Level->PlayableCells) {
        const Cell& cell = Cells[static_cast<size_t>(index)];
        const int count = cell.Count;
        const uint64_t info =
            static_cast<uint64_t>(cell.FlipSource) * 2 + (cell.MergedRingsGoesToTop ? 1 : 0);
        if (count > 0 && count < perWord && count * (colorBits + 1) + 5 <= 64) {
            // The common case in one field: the count, the flip source and
            // placement, the rings.
            uint64_t rings = 0;
            for (int ring = count - 1; ring >= 0; --ring) {
                rings = (rings << colorBits) | cell.Rings[static_cast<size_t>(ring)];
            }
            put(((uint64_t{1} << count) - 1) | (info << (count + 1)) | (rings << (count + 5)),
                count * (colorBits + 1) + 5);
            continue;
        }
        if (count == 0) {
            // A zero count, then whether the cell is live.
            const bool isLive = Has(live, index);
            put(isLive ? 2 : 0, 2);
            if (!isLive) {
                continue;
            }
        } else {
            put((uint64_t{1} << count) - 1, count + 1);
        }
        put(info, 4);
        for (int first = 0; first < cell.Count; first += perWord) {
            const int last = std::min<int>(cell.Count, first + perWord);
            uint64_t rings = 0;
            for (int ring = last - 1; ring >= first; --ring) {
                rings = (rings << colorBits) | cell.Rings[static_cast<size_t>(ring)];
            }
            put(rings, (last - first) * colorBits);
        }
    }
    put(CollectedMask, static_cast<int>(Level->Destinations.size()));
    if (used > 0) {
        *out++ = gathered;
    }
    std::fill(out, words + Level->KeyWords, uint64_t{0});
}

void BoardModel::UnpackKey(const uint64_t* words) {
    BitReader in(words);
    in.SetEnd(static_cast<size_t>(Level->KeyWords));
    const int colorBits = Level->ColorBits;
    RingsLeft = 0;
    for (size_t index = 0; index < Cells.size(); ++index) {
        Cell& cell = Cells[index];
        cell.Count = 0;
        cell.FlipSource = NoSource;
        cell.MergedRingsGoesToTop = true;
        if (Level->Blocked[index]) {
            continue;
        }
        cell.Count = static_cast<uint8_t>(in.GetUnary());
        if (cell.Count == 0 && in.Get(1) == 0) {
            continue;
        }
        const auto info = static_cast<uint8_t>(in.Get(4));
        cell.FlipSource = info >> 1;
        cell.MergedRingsGoesToTop = (info & 1) != 0;
        for (int ring = 0; ring < cell.Count; ++ring) {
            cell.Rings[static_cast<size_t>(ring)] = static_cast<uint8_t>(in.Get(colorBits));
        }
        RingsLeft += cell.Count;
    }
    CollectedMask = static_cast<uint32_t>(in.Get(static_cast<int>(Level->Destinations.size())));
}

void BoardModel::AppendKey(std::vector<uint8_t>& key) const {
    std::array<uint64_t, SolverLevel::MaxKeyWords> words;
    PackKey(words.data());
    const size_t at = key.size();
    key.resize(at + MaxKeySize());
    std::memcpy(key.data() + at, words.data(), MaxKeySize());
}

size_t BoardModel::MaxKeySize() const {
    return static_cast<size_t>(Level->KeyWords) * sizeof(uint64_t);
}

void BoardModel::LoadKey(const uint8_t* key) {
    std::array<uint64_t, SolverLevel::MaxKeyWords> words;
    std::memcpy(words.data(), key, MaxKeySize());
    UnpackKey(words.data());
}

} // namespace tintrove
