#pragma once
// Names built from patterns (frame names, sheet paths, stored keys) within the fixed lengths
// the game has always used: a result longer than `limit` - 1 characters is cut there.
#include <cstddef>
#include <string>

std::string boundedFormat(std::size_t limit, const char* format, ...) __attribute__((format(printf, 2, 3)));
