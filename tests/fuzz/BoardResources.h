#pragma once

#include <string>

// What a board needs to stand up in a fuzzer's work folder: the tuning keys
// it reads and a picture to measure the bubble by. Aborts when the tuning
// does not load.
void writeBoardResources(const std::string& root);
