// Times the loading of a dictionary of about 1 MB (the JSON text of a FORMS table of settings rows, some
// lists and tables, read from a file through ResPort as the module asks for it) and the reading of a
// record file of about 1 MB through FileIOPort. Each must take under 100 ms.
//
// Where valgrind runs, the program first runs itself under callgrind twice, counting the instructions of
// the load and of the read alone, and reports them beside those of the readers the host had first.
//
//   dictionary_load_benchmark           the counts (where valgrind runs), then the times
//   dictionary_load_benchmark --run     the times alone
//   dictionary_load_benchmark --count   the load and the read as callgrind runs them: the times are
//                                       not held to their bound, which no run under valgrind keeps
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

#include "vellum/bench/callgrind_count.h"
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

// The instructions of the load and of the read with the readers the host had first (callgrind, this
// benchmark's texts).
constexpr double kFirstLoadInstructions = 227.4e6;
constexpr double kFirstReadInstructions = 266.4e6;
constexpr double kGoalRatio = 4.0;

// Reports the instructions of one counted function, or says why it could not count them.
void ReportCount(const char* what, const char* function, double first) {
    const std::optional<unsigned long long> count =
        vellum::bench::CallgrindCount(vellum::bench::ThisProgram(), {"--count"}, function);
    if (!count) {
        std::printf("%s: instructions not counted, valgrind could not run this 32-bit program here\n", what);
        return;
    }
    const double ratio = first / static_cast<double>(*count);
    std::printf("%s: %.1f M instructions, %.2fx fewer than the %.1f M of the host's first reader (goal: %.0fx)\n",
                what, static_cast<double>(*count) / 1e6, ratio, first / 1e6, kGoalRatio);
}

}  // namespace

// The counted parts.
extern "C" __attribute__((noinline)) bool LoadTheBenchmarkDictionary(DataDictionary* dictionary) {
    return dictionary->OpenFile("dBench.dct");
}

extern "C" __attribute__((noinline)) bool ReadTheBenchmarkRecordFile(FileIOClient* files, EDictInterface** read) {
    return files->ReadDictFromFile(read, "RM");
}

namespace {

int TimeBoth(bool bounded) {
    vellum::testing::HostData host;
    const std::string json = MakeDictionary(1u << 20);
    host.WriteDictionary("dBench.dct", json);
    const auto start = std::chrono::steady_clock::now();
    DataDictionary dictionary;
    const bool opened = LoadTheBenchmarkDictionary(&dictionary);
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
    const bool was_read = ReadTheBenchmarkRecordFile(&files, &read);
    const auto read_end = std::chrono::steady_clock::now();
    if (!was_read || read == nullptr) {
        std::fprintf(stderr, "the benchmark record file was not read\n");
        for (const std::string& note : host.notes()) std::fprintf(stderr, "%s\n", note.c_str());
        return 1;
    }
    const double read_ms = Milliseconds(read_start, read_end);
    std::printf("read a record file of %zu bytes (%d entries) in %.1f ms (%s 100 ms)\n", record.size(),
                read->Count(), read_ms, read_ms < 100.0 ? "under" : "NOT under");
    return !bounded || (ms < 100.0 && read_ms < 100.0) ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "--run" || mode == "--count") return TimeBoth(mode == "--run");
    if (vellum::bench::CallgrindInstalled()) {
        ReportCount("dictionary load, 1 MB", "LoadTheBenchmarkDictionary", kFirstLoadInstructions);
        ReportCount("record file read, 1 MB", "ReadTheBenchmarkRecordFile", kFirstReadInstructions);
    } else {
        std::printf("load instructions: not counted, valgrind is not installed (./dev bench installs it)\n");
    }
    return TimeBoth(true);
}
