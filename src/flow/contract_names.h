#pragma once

#include <string>

// Name of a contract 1..5 as the player knows it, in the player's language; empty for anything else.
std::string ContractName(int contract);
