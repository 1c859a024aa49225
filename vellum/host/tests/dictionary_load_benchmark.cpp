// Times the loading of a dictionary of about 1 MB: the JSON text of a FORMS table of settings rows,
// some lists and tables, read from a file through ResPort as the module asks for it.
#include <chrono>
#include <cstdio>
#include <string>

#include "host/data_dictionary.h"
#include "vellum/ferrule/ferrule.h"
#include "vellum/host/tests/host_data_fixture.h"

namespace {

// Builds the text in two parts: first the FORMS rows, then LAYOUT tables until target_bytes is
// reached. The result can exceed the target by the last table and the closing brace.
std::string MakeDictionary(std::size_t target_bytes) {
    std::string json = R"({"TEMPLATE": ["LEVEL", "ROUND", "NAME", "SPEED", "TARGETS", "SOUND"], "FORMS": [)";
    int row = 0;
    // With 1 MB asked for, the cap of 5400 ends this loop well before the size does, since a row
    // takes roughly 45 bytes; the tables make up the rest.
    while (json.size() < target_bytes * 3 / 4 && row < 5400) {
        if (row > 0) json += ",\n";
        // Six values a row, one for each TEMPLATE name: row 1234 gives 123, 4, "Problem1234", 113,
        // 12, "SndCue34".
        json += std::to_string(row / 10) + ", " + std::to_string(row % 10) + ", \"Problem" +
                std::to_string(row) + "\", " + std::to_string(100 + row % 37) + ", " +
                std::to_string(row % 13) + ", \"SndCue" + std::to_string(row % 200) + "\"";
        ++row;
    }
    json += "]";
    int table = 0;
    while (json.size() < target_bytes) {
        json +=
            ",\n\"LAYOUT_" + std::to_string(table) +
            R"(": {"StartX": 120, "StartY": 80, "Sounds": ["SndA", "SndB", "SndC"], "Steps": [1, 2, 3, 4, 5, 6, 7, 8]})";
        ++table;
    }
    json += "}\n";
    return json;
}

}  // namespace

int main() {
    vellum::testing::HostData host;
    const std::string json = MakeDictionary(1u << 20);
    host.WriteDictionary("dBench.dct", json);
    // Building and writing the text stay outside the measured time; only construction and OpenFile
    // are inside it.
    const auto start = std::chrono::steady_clock::now();
    DataDictionary dictionary;
    const bool opened = dictionary.OpenFile("dBench.dct");
    const auto end = std::chrono::steady_clock::now();
    if (!opened) {
        std::fprintf(stderr, "the benchmark dictionary did not load\n");
        for (const std::string& note : host.notes()) std::fprintf(stderr, "%s\n", note.c_str());
        return 1;
    }
    const double ms = std::chrono::duration<double, std::milli>(end - start).count();
    std::printf("loaded a dictionary of %zu bytes (%d rows) in %.1f ms (%s 100 ms)\n", json.size(),
                dictionary.GetRowCount(), ms, ms < 100.0 ? "under" : "NOT under");
    // The exit code tells a slow load (2) from a failed one (1).
    return ms < 100.0 ? 0 : 2;
}
