#include "model/TelMatrix.h"

int CTelMatrix::GetRijGemiddelde(int rij, int n) const {
    if (n < 1) return 0;
    if (n > kMatrixLijnen - 1) n = kMatrixLijnen - 1;
    int som = 0;
    for (int l = 1; l <= n; ++l) som += (*this)(rij, l);
    return som / n;
}

CPeriodeSetMatrix::CPeriodeSetMatrix(int capaciteit, const std::uint16_t* aantalPerioden)
    : m_leeg(capaciteit, aantalPerioden) {}

void CPeriodeSetMatrix::Clear() {
    for (std::vector<CPeriodeSet>& rij : m_rijen)
        for (CPeriodeSet& s : rij) s.Clear();
}
