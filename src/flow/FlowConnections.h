// Plugs the flow into the floors below it: the board and the destinations
// reach the flow's managers only through the narrow references they declare,
// and this sets them from the hub, as a scene editor would wire them.
#pragma once

namespace tintrove {

class LevelEventStream;
class RefGOManager;

// Call once the hub is filled; references to managers the hub lacks stay null.
void ConnectFlow(const RefGOManager& hub);
// The level events: the stream reads the level being played from the
// catalogue, and the board and the flow raise into it. The scene hands the
// stream to the other raisers and listeners itself.
void ConnectLevelEvents(const RefGOManager& hub, LevelEventStream& stream);

} // namespace tintrove
