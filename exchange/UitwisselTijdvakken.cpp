// The tijdvak-mode writer.

#include "exchange/UitwisselBestand.h"

CUitwisselUitkomst WriteUitwisselTijdvakken(const CUitwisselDocument&, const CUitwisselInstellingen&,
                                            const CUitwisselSleutels&, const std::string&) {
    return {};
}
