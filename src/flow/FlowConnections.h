// Plugs the flow into the floors below it: the board and the destinations
// reach the flow's managers only through the narrow references they declare,
// and this sets them from the hub, as a scene editor would wire them.
#pragma once

namespace tintrove {

class RefGOManager;

// Call once the hub is filled; references to managers the hub lacks stay null.
void ConnectFlow(const RefGOManager& hub);

} // namespace tintrove
