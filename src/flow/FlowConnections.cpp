// The flow's side of the narrow references that the floors below it declare.
#include "flow/FlowConnections.h"

#include "board/RingsGridManager.h"
#include "core/LevelEvents.h"
#include "core/LevelsManager.h"
#include "destinations/AllDestinationsManager.h"
#include "flow/AllRulesUIManager.h"
#include "flow/GameStateManager.h"
#include "flow/InGameHUDManager.h"
#include "flow/InGameManager.h"
#include "hub/RefGOManager.h"

namespace tintrove {

// Copies the hub's manager references into the board and the destinations, and gives the board and
// the flow one shared event stream. A receiver the hub lacks is skipped.
void ConnectFlow(const RefGOManager& hub) {
    if (RingsGridManager* board = hub.RingsGridMgr.Get()) {
        board->GameStateMgr = hub.GameStateMgr;
        board->InGameHUDMgr = hub.InGameHUDMgr;
        board->InGameMgr = hub.InGameMgr;
        // The popup is added to the swipe reader's covers rather than assigned, so an empty
        // reference is kept out here.
        if (hub.AllRulesUIMgr) {
            board->GetSwipeReader().AddCover(hub.AllRulesUIMgr);
        }
    }
    if (AllDestinationsManager* destinations = hub.AllDestinationsMgr.Get()) {
        destinations->GameStateMgr = hub.GameStateMgr;
        destinations->RingsGridMgr = hub.RingsGridMgr;
    }
}

// The board and the flow get the stream's address, not a copy, so it must outlive their use of it.
void ConnectLevelEvents(const RefGOManager& hub, LevelEventStream& stream) {
    stream.LevelsMgr = hub.LevelsMgr;
    if (RingsGridManager* board = hub.RingsGridMgr.Get()) {
        board->LevelEvents = &stream;
    }
    if (GameStateManager* flow = hub.GameStateMgr.Get()) {
        flow->LevelEvents = &stream;
    }
}

} // namespace tintrove
