// Times the loading of a dictionary of about 1 MB (the JSON text of a FORMS table of settings rows, some
// lists and tables, read from a file through ResPort as the module asks for it) and the reading of a
// record file of about 1 MB through FileIOPort. Each must take under 100 ms.
#include <chrono>
#include <cstdio>
#include <string>

#include "host/data_dictionary.h"
#include "host/file_io_client.h"
#include "vellum/ferrule/ferrule.h"
#include "test_support/host_data_fixture.h"

namespace {

std::string MakeDictionary(std::size_t target_bytes) {
    std::string json = R"({"TEMPLATE": ["LEVEL", "ROUND", "NAME", "SPEED", "TARGETS", "SOUND"], "FORMS": [)";
    int row = 0;
    while (json.size() < target_bytes * 3 / 4 && row < 5400) {
        if (row > 0) json += ",\n";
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

// A student record of about `target_bytes`: a few thousand entries of every kind a record file holds,
// a nested record every so often, as the record file format writes them.
std::string MakeRecordFile(std::size_t target_bytes) {
    std::string json = R"({"format": "vellum-record", "version": 1, "entries": [)";
    for (int entry = 0; json.size() < target_bytes; ++entry) {
        if (entry > 0) json += ",\n";
        const std::string key = "\"key\": \"ENTRY" + std::to_string(entry) + "\"";
        switch (entry % 4) {
            case 0: json += "{" + key + R"(, "type": "long", "value": )" + std::to_string(entry) + "}"; break;
            case 1: json += "{" + key + R"(, "type": "name", "value": "Level)" + std::to_string(entry % 9) + "\"}"; break;
            case 2: json += "{" + key + R"(, "type": "string", "value": "a line of the student's work"})"; break;
            default:
                json += "{" + key + R"(, "type": "dict", "value": [{"key": "POINTS", "type": "long", "value": 7},)"
                        R"( {"key": "MASTERED", "type": "long", "value": 1}]})";
        }
    }
    return json + "]}\n";
}

double Milliseconds(std::chrono::steady_clock::time_point start, std::chrono::steady_clock::time_point end) {
    return std::chrono::duration<double, std::milli>(end - start).count();
}

}  // namespace

int main() {
    vellum::testing::HostData host;
    const std::string json = MakeDictionary(1u << 20);
    host.WriteDictionary("dBench.dct", json);
    const auto start = std::chrono::steady_clock::now();
    DataDictionary dictionary;
    const bool opened = dictionary.OpenFile("dBench.dct");
    const auto end = std::chrono::steady_clock::now();
    if (!opened) {
        std::fprintf(stderr, "the benchmark dictionary did not load\n");
        for (const std::string& note : host.notes()) std::fprintf(stderr, "%s\n", note.c_str());
        return 1;
    }
    const double ms = Milliseconds(start, end);
    std::printf("loaded a dictionary of %zu bytes (%d rows) in %.1f ms (%s 100 ms)\n", json.size(),
                dictionary.GetRowCount(), ms, ms < 100.0 ? "under" : "NOT under");

    const std::string record = MakeRecordFile(1u << 20);
    vellum::testing::WriteText(host.file_root() / "RM", record);
    FileIOClient files;
    EDictInterface* read = nullptr;
    const auto read_start = std::chrono::steady_clock::now();
    const bool was_read = files.ReadDictFromFile(&read, "RM");
    const auto read_end = std::chrono::steady_clock::now();
    if (!was_read || read == nullptr) {
        std::fprintf(stderr, "the benchmark record file was not read\n");
        for (const std::string& note : host.notes()) std::fprintf(stderr, "%s\n", note.c_str());
        return 1;
    }
    const double read_ms = Milliseconds(read_start, read_end);
    std::printf("read a record file of %zu bytes (%d entries) in %.1f ms (%s 100 ms)\n", record.size(),
                read->Count(), read_ms, read_ms < 100.0 ? "under" : "NOT under");
    return ms < 100.0 && read_ms < 100.0 ? 0 : 2;
}
