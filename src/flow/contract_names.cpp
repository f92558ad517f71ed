#include "flow/contract_names.h"

#include <array>
#include <cstddef>

#include "i18n/translation.h"

std::string ContractName(int contract) {
    static constexpr std::array<const char*, 5> kNames{
        // TRANSLATORS: the names of the five contracts, as the banner and the score sheet show them.
        NIn("contract", "Tricks"), NIn("contract", "Diamonds"), NIn("contract", "Queens"),
        NIn("contract", "King"), NIn("contract", "Zarn")};
    if (contract < 1 || contract > static_cast<int>(kNames.size())) {
        return "";
    }
    return TrIn("contract", kNames[static_cast<size_t>(contract - 1)]);
}
