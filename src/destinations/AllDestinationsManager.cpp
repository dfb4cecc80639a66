// Building the level's destinations: one per colour of the finished picture,
// in the order the colours first appear scanning the picture column by column,
// standing left to right in a row centred beyond the board's row 0; and the
// end-of-level sequence that flips their rings onto the picture.
#include "destinations/AllDestinationsManager.h"

#include "core/Constants.h"
#include "core/LevelsManager.h"
#include "core/Types.h"
#include "core/UtilsScene.h"
#include "destinations/DestinationManager.h"
#include "destinations/PaintBlastManager.h"
#include "destinations/TargetImageManager.h"
#include "hub/RefGOManager.h"
#include "platform/parts/MeshRenderer.h"
#include "platform/parts/ParticleEmitter.h"
#include "platform/scene/Scene.h"
#include "rings/CustomizationManager.h"
#include "rings/RingManager.h"
#include "settings/AudioManager.h"

#include <algorithm>
#include <string>

namespace tintrove {

namespace {

// Works in two phases over one list of destinations. Starting a game clears what the last level
// left, counts the colours of the end layout and spawns a destination per colour, spaced along x.
// At the end of the level a routine pairs the collected rings with shuffled end cells, sends them
// flipping there and hooks a landing callback to each; a landing paints its cell, destroys the
// ring and counts down to the finished picture. StartNewGame has to come first, since collecting
// and stamping both look destinations up in the list it fills.
struct ColourCount {
    uint32_t Colour = 0;
    int32_t Count = 0;
};

// The middle of the columns that hold rings at the start, from the board's
// centre line: where blocked columns leave the rings off the middle of the
// grid, the camera centres on the rings, and the row stands over them too.
// A board holding no ring gives the grid's centre.
float RingColumnsCentre(const LevelMetadata& level) {
    // The smaller of the declared width and the columns actually held, with a negative width taken
    // as 0, so the loop cannot index past the data.
    const auto columns = std::min<size_t>(static_cast<size_t>(std::max(level.GridXSize, 0)),
                                          level.StartGridData.size());
    int32_t first = -1;
    int32_t last = -1;
    for (size_t x = 0; x < columns; ++x) {
        const std::vector<uint32_t>& column = level.StartGridData[x];
        const auto rows =
            std::min<size_t>(static_cast<size_t>(std::max(level.GridYSize, 0)), column.size());
        if (std::any_of(column.begin(), column.begin() + static_cast<std::ptrdiff_t>(rows),
                        [](uint32_t ring) { return ring != Types::BlockedRing; })) {
            // The first hit sticks while the last one is overwritten, so blocked columns between
            // two ring columns do not affect the result.
            first = first < 0 ? static_cast<int32_t>(x) : first;
            last = static_cast<int32_t>(x);
        }
    }
    if (first < 0) {
        return 0.0f;
    }
    // With 5 columns and rings only in columns 2 to 4, the middle is 3 and the grid's is 2, so the
    // row shifts by one GridCellSize towards positive x.
    return Constants::GridCellSize * (static_cast<float>(first + last) * 0.5f -
                                      static_cast<float>(level.GridXSize - 1) * 0.5f);
}

// Colours of the finished picture with their cell counts, in order of first
// appearance, x outer and y inner.
std::vector<ColourCount> CountEndColours(const LevelMetadata& level) {
    // A plain list searched linearly keeps the order of first appearance, which decides the places
    // in the row; a hash map would lose it.
    std::vector<ColourCount> counts;
    const auto columns = std::min<size_t>(static_cast<size_t>(std::max(level.GridXSize, 0)),
                                          level.EndGridData.size());
    for (size_t x = 0; x < columns; ++x) {
        const std::vector<uint32_t>& column = level.EndGridData[x];
        const auto rows =
            std::min<size_t>(static_cast<size_t>(std::max(level.GridYSize, 0)), column.size());
        for (size_t y = 0; y < rows; ++y) {
            const uint32_t colour = column[y];
            // Empty cells must not count as a colour, or a destination would be spawned for 0.
            if (colour == Types::UnknownRing) {
                continue;
            }
            auto found = std::find_if(counts.begin(), counts.end(),
                                      [&](const ColourCount& c) { return c.Colour == colour; });
            if (found == counts.end()) {
                counts.push_back({colour, 1});
            } else {
                ++found->Count;
            }
        }
    }
    return counts;
}

// The end-layout cells of one colour, x outer and y inner.
std::vector<Vec2Int> EndCellsOf(const LevelMetadata* level, uint32_t colour) {
    // Uses the same bounds as CountEndColours, so for an unchanged level a colour yields as many
    // cells here as were counted when its destination was spawned.
    std::vector<Vec2Int> cells;
    if (level == nullptr) {
        return cells;
    }
    const auto columns = std::min<size_t>(static_cast<size_t>(std::max(level->GridXSize, 0)),
                                          level->EndGridData.size());
    for (size_t x = 0; x < columns; ++x) {
        const std::vector<uint32_t>& column = level->EndGridData[x];
        const auto rows =
            std::min<size_t>(static_cast<size_t>(std::max(level->GridYSize, 0)), column.size());
        for (size_t y = 0; y < rows; ++y) {
            if (column[y] == colour) {
                cells.emplace_back(static_cast<int32_t>(x), static_cast<int32_t>(y));
            }
        }
    }
    return cells;
}

size_t CollectedCount(const DestinationManager& destination) {
    const std::vector<Ref<RingManager>>* rings = destination.GetCollectedRings();
    return rings != nullptr ? rings->size() : 0;
}

} // namespace

void AllDestinationsManager::StartNewGame() {
    // A sequence still running belongs to the level being left: it stops, its
    // rings in flight go with it, and its pending landings do nothing.
    StopAllRoutines();
    // A landing routine created before this point carries the old number and ends without touching
    // the new level's count or picture.
    ++SmashSequence;
    SceneNode& node = GetNode();
    for (size_t i = 0; i < node.GetChildCount(); ++i) {
        // Rings become children of this node when PerformStamp takes them off their destinations;
        // children without a RingManager are left alone here.
        if (node.GetChild(i).GetComponent<RingManager>() != nullptr) {
            GetScene().Destroy(node.GetChild(i));
        }
    }
    // PerformStamp only adds to this count, so a remainder from an interrupted sequence would keep
    // the next level's countdown from ending on its last ring.
    TotalRingCount = 0;
    for (const auto& entry : Destinations) {
        if (entry.second) {
            GetScene().Destroy(entry.second->GetNode());
        }
    }
    Destinations.clear();
    RingsSmashPoses.clear();

    Log& log = GetScene().GetLog();
    const LevelsManager* levels = RGOM ? RGOM->LevelsMgr.Get() : nullptr;
    const LevelMetadata* level = levels != nullptr ? levels->GetLevelMetadata() : nullptr;
    // The old level is already cleared at this point, so both early returns leave an empty
    // destination list.
    if (level == nullptr) {
        log.Error("No level to build destinations for");
        return;
    }
    // RGOM needs no second check, because a non-null level can only have been reached through it.
    CustomizationManager* customization = RGOM->CustomizationMgr.Get();
    if (customization == nullptr) {
        log.Error("Missing CustomizationManager to build destinations");
        return;
    }

    const std::vector<ColourCount> counts = CountEndColours(*level);
    const auto n = static_cast<float>(counts.size());
    // The distance grows with half the board's depth: 5 rows give the padding plus 3 gaps.
    const float z = Constants::DestinationZPadding +
                    Constants::DestinationZGap * static_cast<float>(level->GridYSize + 1) * 0.5f;
    // Half the row's width is taken off the centre: 3 colours start one gap to its left, and 4
    // colours start one and a half gaps to its left.
    float x = RingColumnsCentre(*level) - Constants::DestinationXGap * (n - 1.0f) * 0.5f;
    for (const ColourCount& entry : counts) {
        DestinationManager* destination =
            customization->SpawnDestination<DestinationManager>(entry.Colour);
        // Its slot in the row stays empty, so the other destinations keep
        // their places.
        if (destination == nullptr) {
            log.Error("Failed to spawn destination for " + std::to_string(entry.Colour));
        } else {
            destination->SetRingCount(entry.Count);
            destination->GetNode().SetPosition(Vec3(x, 0.0f, z));
            Destinations.emplace_back(entry.Colour, destination);
        }
        x += Constants::DestinationXGap;
    }
}

// Null means either that no destination has this colour or that the one listed no longer exists;
// callers treat both alike.
DestinationManager* AllDestinationsManager::GetDestinationMgrForType(uint32_t type) const {
    for (const auto& entry : Destinations) {
        if (entry.first == type) {
            return entry.second.Get();
        }
    }
    return nullptr;
}

void AllDestinationsManager::CollectRings(uint32_t type, std::vector<Ref<RingManager>> ringMgrs) {
    DestinationManager* destination = GetDestinationMgrForType(type);
    if (destination == nullptr) {
        // The list was passed by value, so on this path it is dropped and no destination takes the
        // rings.
        GetScene().GetLog().Error("Missing destination for " + std::to_string(type));
        return;
    }
    destination->CollectRings(std::move(ringMgrs));
}

void AllDestinationsManager::StampAllRings() {
    // Run as a routine of this component, so that StopAllRoutines in StartNewGame can end it
    // during one of its waits.
    StartRoutine(PerformStamp());
}

// Matches by the ring's identity, not its colour. The pointer refers into RingsSmashPoses and
// holds only until that list changes; null means the ring was given no cell.
const Vec2Int* AllDestinationsManager::FindSmashPose(const RingManager& ring) const {
    for (const auto& [ringRef, cell] : RingsSmashPoses) {
        if (ringRef.Get() == &ring) {
            return &cell;
        }
    }
    return nullptr;
}

Routine AllDestinationsManager::PerformStamp() {
    co_await WaitSeconds(Constants::DestinationsObserveDuration);

    // The hub and level are looked up after the wait, so they are the ones present when the
    // stamping begins.
    Scene& scene = GetScene();
    Log& log = scene.GetLog();
    RefGOManager* hub = RGOM.Get();
    const LevelsManager* levels = hub != nullptr ? hub->LevelsMgr.Get() : nullptr;
    const LevelMetadata* level = levels != nullptr ? levels->GetLevelMetadata() : nullptr;

    // Every ring of a colour gets one of that colour's end cells, in random order.
    RingsSmashPoses.clear();
    // Cells are handed out for the whole list before a ring leaves, because the second loop
    // empties the collected lists that this one counts and indexes.
    for (const auto& [colour, destinationRef] : Destinations) {
        DestinationManager* destination = destinationRef.Get();
        if (destination == nullptr) {
            continue;
        }
        std::vector<Vec2Int> cells = EndCellsOf(level, colour);
        // Only cells of one colour are mixed, so the finished picture is the same whichever ring
        // takes which cell.
        UtilsScene::Shuffle(cells, scene.GetRandom());
        destination->HideTargetIndicator();
        // Equal sizes are what make cells[i] valid below. With 4 cells and 3 rings the whole
        // colour is skipped, and each of its rings is then logged as having no cell in the next
        // loop.
        if (cells.size() != CollectedCount(*destination)) {
            log.Error("Wrong grid end positions for " + std::to_string(colour));
            continue;
        }
        if (const std::vector<Ref<RingManager>>* rings = destination->GetCollectedRings()) {
            for (size_t i = 0; i < rings->size(); ++i) {
                RingsSmashPoses.emplace_back((*rings)[i], cells[i]);
            }
        }
    }

    // The rings of one destination leave one after another after a delay
    // drawn for that destination; the destinations then move away.
    const GridCellPlaces* board = RingsGridMgr.Get();
    if (board == nullptr && !RingsSmashPoses.empty()) {
        log.Error("Missing RingsGridManager for the end-of-level sequence");
    }
    // The landing callbacks hold this reference instead of a bare pointer, so they can tell when
    // the component is gone and return an empty routine.
    const Ref<AllDestinationsManager> self = this;
    size_t largest = 0;
    for (const auto& entry : Destinations) {
        DestinationManager* destination = entry.second.Get();
        if (destination == nullptr) {
            continue;
        }
        // Has to be read before the list is cleared further down, or the wait after the loop would
        // be worked out from 0 rings.
        largest = std::max(largest, CollectedCount(*destination));
        // One draw serves the whole destination, so its rings share a start and are told apart by
        // their number alone.
        const float delay =
            scene.GetRandom().Range(Constants::SmashInitialDelay.x, Constants::SmashInitialDelay.y);
        int32_t number = 0;
        if (std::vector<Ref<RingManager>>* rings = destination->GetCollectedRings()) {
            for (const Ref<RingManager>& ringRef : *rings) {
                RingManager* ring = ringRef.Get();
                if (ring == nullptr) {
                    continue;
                }
                ++TotalRingCount;
                // Off the destination, so its departure does not carry the ring along.
                ring->GetNode().SetParent(&GetNode(), true);
                const Vec2Int* cell = FindSmashPose(*ring);
                if (cell == nullptr) {
                    log.Error("No destination avalable for " + ring->GetNode().GetName());
                } else if (board != nullptr) {
                    ring->StartFlipping(board->GetGridCellWorldPos(cell->x, cell->y),
                                        Vec3(-180.0f, 0.0f, 0.0f), RingFlipType::Smashing, delay,
                                        number);
                    ring->SubscribeOnSmashingCB([self](RingManager& landed) {
                        AllDestinationsManager* owner = self.Get();
                        return owner != nullptr ? owner->OnSmashing(landed) : Routine();
                    });
                    // Advances only for rings that were sent off, so a skipped ring leaves no hole
                    // in the sequence.
                    ++number;
                }
            }
            rings->clear();
        }
        destination->StartMoveAway();
    }
    // Long enough for the largest stack to have flipped in, by the collecting
    // timings.
    co_await WaitSeconds(Constants::CollectingFlipDuration +
                         Constants::CollectingFlipGapDuration * static_cast<float>(largest));

    co_await WaitSeconds(Constants::SmashObserveDuration);

    GameFlow* flow = GameStateMgr.Get();
    if (flow == nullptr) {
        log.Error("Missing GameStateManager to complete the level");
        co_return;
    }
    flow->GotoLevelComplete();
}

Routine AllDestinationsManager::OnSmashing(RingManager& ringMgr) {
    // The number is read when the ring reports its landing and compared when the routine runs, so
    // a StartNewGame in between cancels the landing.
    return PerformSmash(this, &ringMgr, SmashSequence);
}

// Reaches the component and the ring only through the references passed in and checks them before
// use, since either may be gone by the time the body runs.
Routine AllDestinationsManager::PerformSmash(Ref<AllDestinationsManager> self,
                                             Ref<RingManager> ringRef, uint64_t sequence) {
    AllDestinationsManager* owner = self.Get();
    if (owner == nullptr || owner->SmashSequence != sequence) {
        co_return;
    }
    Scene& scene = owner->GetScene();
    RefGOManager* hub = owner->RGOM.Get();
    TargetImageManager* picture = hub != nullptr ? hub->TargetImageMgr.Get() : nullptr;

    // Counted before the ring is checked, so a landing whose ring has vanished still brings the
    // total down. With 3 rings the total goes 2, 1, 0, and the third landing enters the branch
    // below, ahead of its own StampColorAt.
    owner->TotalRingCount -= 1;
    if (owner->TotalRingCount <= 0) {
        if (picture != nullptr) {
            picture->MarkAllRingsStamped();
        }
        for (const auto& entry : owner->Destinations) {
            if (DestinationManager* destination = entry.second.Get()) {
                // Only hidden here; the nodes stay in the list until StartNewGame destroys them.
                destination->GetNode().SetActive(false);
            }
        }
    }

    RingManager* ring = ringRef.Get();
    if (ring == nullptr || hub == nullptr) {
        co_return;
    }
    const Vec3 p = ring->GetNode().GetPosition();
    // The ring's Type is its packed colour: 0xFF0000FF unpacks to red 255, green 0, blue 0, alpha
    // 255.
    const Rgba32 colour32 = Types::ConvertUIntToColor32(ring->Type);
    const ColorRGBA colour = colour32.ToColor();
    // The paint lands on the picture's plane, whatever the cell's height.
    const Vec3 paintPos(p.x, Constants::PaintSplashYPos, p.z);

    if (hub->PaintExplosion) {
        SceneNode& explosion =
            scene.Instantiate(hub->PaintExplosion, nullptr, paintPos, Quat::Identity());
        if (auto* emitter = explosion.GetComponentInChildren<ParticleEmitter>()) {
            emitter->StartColor = colour;
        }
    } else {
        scene.GetLog().Error("Missing paint explosion template");
    }

    if (hub->PaintBlastTemplate) {
        SceneNode& blast =
            scene.Instantiate(hub->PaintBlastTemplate, nullptr, paintPos, Quat::Identity());
        for (MeshRenderer* renderer : blast.GetComponentsInChildren<MeshRenderer>()) {
            // Renderers switched off in the template keep their own material colour.
            if (renderer->IsEnabled()) {
                CustomizationManager::ApplyMatCol(renderer->GetMaterial(), colour32);
            }
        }
        if (auto* blastMgr = blast.GetComponent<PaintBlastManager>()) {
            blastMgr->Init(owner->RGOM, colour);
        } else {
            scene.GetLog().Error("Missing PaintBlastManager on the paint blast");
        }
    } else {
        scene.GetLog().Error("Missing paint blast template");
    }
    if (AudioManager* audio = hub->AudioMgr.Get()) {
        // The pan follows the ring's x, so the splat is heard from where it lands.
        audio->PlaySplatAudio(audio->GetPanAt(p.x));
    }

    // Picture block rows count from the bottom, end-layout rows from the top.
    const LevelsManager* levels = hub->LevelsMgr.Get();
    const LevelMetadata* level = levels != nullptr ? levels->GetLevelMetadata() : nullptr;
    // A ring without a cell still splashes and is destroyed, but stamps nothing.
    const Vec2Int* cell = owner->FindSmashPose(*ring);
    if (cell != nullptr && picture != nullptr && level != nullptr) {
        // With 5 rows, layout row 0 goes to block row 4 and layout row 4 to block row 0.
        picture->StampColorAt(cell->x, level->GridYSize - 1 - cell->y, 0.0f);
    }

    // Kept until last, because the position, the colour and the cell lookup above all read from
    // the ring.
    scene.Destroy(ring->GetNode());
    co_await NextFrame();
}

} // namespace tintrove
