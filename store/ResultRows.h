#pragma once
// What every query of either database returns: rows in statement order, each
// a map from column name to text (integers in decimal, NULL as empty text).

#include <map>
#include <string>
#include <vector>

using ResultRow = std::map<std::string, std::string>;
using ResultRows = std::vector<ResultRow>;
