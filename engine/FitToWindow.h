#pragma once

namespace engine {

class Node;

// How scenes and layers sit on screen: as large as the window and placed by
// their corner, while scale and rotation pivot on their centre.
void fitToWindow(Node& node);

}  // namespace engine
