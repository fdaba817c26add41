// Loads arbitrary bytes as the settings store's file, through the store's
// own Load and Save. Beyond not crashing: a loaded store saved and loaded
// again holds the same pairs in the reverse order (line breaks inside a key
// or value become blanks), the next round gives the first order and the same
// bytes again, and the field access agrees with GetField.

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "document/EigStore.h"
#include "model/SortArray.h"

namespace {

using Paren = std::vector<std::pair<std::string, std::string>>;

void Expect(bool condition) {
    if (!condition) __builtin_trap();
}

std::string g_map;

void Ruim() {
    std::error_code genegeerd;
    std::filesystem::remove_all(g_map, genegeerd);
}

std::string Pad(const char* naam) {
    return g_map + "/" + naam;
}

std::string Bytes(const std::string& pad) {
    std::ifstream in(pad, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Paren Inhoud(const CEigStore& store) {
    Paren paren;
    for (const CEigEntry& e : store.Entries()) paren.emplace_back(e.m_key, e.m_value);
    return paren;
}

std::string ZonderRegelEinden(std::string s) {
    for (char& c : s)
        if (c == '\r' || c == '\n') c = ' ';
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The store's own default path is never used; keep the rest of the
    // program away from the user's files all the same.
    ::setenv("VORN2_HOME", "/tmp/vorn2-fuzz-home", 0);
    // Every save syncs its file: in memory that costs nothing.
    std::error_code fout;
    const std::filesystem::path basis = std::filesystem::is_directory("/dev/shm", fout)
                                            ? std::filesystem::path("/dev/shm")
                                            : std::filesystem::temp_directory_path();
    std::string patroon = (basis / "vorn2-eig-XXXXXX").string();
    if (!::mkdtemp(patroon.data())) return 1;
    g_map = patroon;
    std::atexit(Ruim);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream uit(Pad("in.eig"), std::ios::binary | std::ios::trunc);
        uit.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    CEigStore eerste;
    if (!eerste.Load(Pad("in.eig"))) return 0;
    Paren verwacht = Inhoud(eerste);
    for (auto& [sleutel, waarde] : verwacht) {
        sleutel = ZonderRegelEinden(sleutel);
        waarde = ZonderRegelEinden(waarde);
    }

    Expect(eerste.Save(Pad("een.eig")));
    CEigStore tweede;
    Expect(tweede.Load(Pad("een.eig")));
    const Paren omgekeerd(verwacht.rbegin(), verwacht.rend());
    Expect(Inhoud(tweede) == omgekeerd);

    Expect(tweede.Save(Pad("twee.eig")));
    CEigStore derde;
    Expect(derde.Load(Pad("twee.eig")));
    Expect(Inhoud(derde) == verwacht);
    Expect(derde.Save(Pad("drie.eig")));
    Expect(Bytes(Pad("drie.eig")) == Bytes(Pad("een.eig")));

    // The front pair's fields, as the application reads its settings (the
    // first of equal keys counts); twee.eig loads in the order expected.
    if (!verwacht.empty()) {
        const std::string sleutel = verwacht.front().first;
        const std::string waarde = verwacht.front().second;
        for (int veld : {-1, 0, 1, 3}) {
            bool gevonden = false;
            const std::string deel = CEigStore::GetField(waarde, veld, '/', gevonden);
            CEigStore store;
            Expect(store.Load(Pad("twee.eig")));
            Expect(store.GetString(sleutel, "<standaard>", veld, '/') ==
                   (gevonden ? deel : std::string("<standaard>")));
            // A missing field was stored with its default.
            Expect(store.GetString(sleutel, "<anders>", veld, '/') ==
                   (gevonden ? deel : std::string("<standaard>")));
            store.GetInt(sleutel, 7, veld, ',');
            CSortArray<std::string> lijst;
            store.GetList(sleutel, lijst, true);
        }
    }
    return 0;
}
