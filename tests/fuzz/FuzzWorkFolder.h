#pragma once

#include <string>

// A fresh folder under the temp folder for one fuzzer run, with a final
// slash, removed when the fuzzer exits; the engine's writable and resource
// paths point to it. The engine's log stays off stderr: every refused input
// logs a line, and the fuzzer needs none of them.
std::string makeFuzzWorkFolder(const char* name);
