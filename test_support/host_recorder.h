#pragma once
// HostRecorder: a test's view of the stand-in host. It keeps a copy of every record that crosses a port
// (requests as sent, posts as queued, host events), so that a test can assert on the exact requests
// the module made, in order.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "wire/edict.h"
#include "vellum/ferrule/ferrule_host.h"

struct RecordedRecord {
    ferrule::Delivery delivery;
    NameAtom port;
    std::int32_t delay;
    EDict record;

    std::uint16_t message() const { return record.message; }
};

class HostRecorder : public ferrule::Observer {
  public:
    HostRecorder() {
        seen_.reserve(4096);
        ferrule::AddObserver(this);
    }
    ~HostRecorder() override { ferrule::RemoveObserver(this); }
    HostRecorder(const HostRecorder&) = delete;
    HostRecorder& operator=(const HostRecorder&) = delete;

    void OnRecord(ferrule::Delivery delivery, NameAtom port, const EDict& record,
                  std::int32_t delay) override {
        if (delivery == ferrule::Delivery::Reply) return;
        if (!keepTicks_ && record.message == kTick && delivery == ferrule::Delivery::Event) return;
        seen_.push_back(RecordedRecord{delivery, port, delay, record});
        KeepTexts(seen_.back().record);
    }

    const std::vector<RecordedRecord>& seen() const { return seen_; }
    void Clear() { seen_.clear(); }
    void KeepTicks(bool keep) { keepTicks_ = keep; }

    // The requests the module made: sends and posts, in order (host events and deliveries left out).
    std::vector<RecordedRecord> Requests() const {
        std::vector<RecordedRecord> out;
        for (const auto& r : seen_) {
            if (r.delivery == ferrule::Delivery::Send || r.delivery == ferrule::Delivery::Post)
                out.push_back(r);
        }
        return out;
    }

    // Requests with one message number.
    std::vector<RecordedRecord> Requests(std::uint16_t message) const {
        std::vector<RecordedRecord> out;
        for (const auto& r : Requests()) {
            if (r.message() == message) out.push_back(r);
        }
        return out;
    }

    // Posts delivered to a port.
    std::vector<RecordedRecord> Delivered(NameAtom port) const {
        std::vector<RecordedRecord> out;
        for (const auto& r : seen_) {
            if (r.delivery == ferrule::Delivery::Delivered && r.port == port) out.push_back(r);
        }
        return out;
    }

  private:
    // A text entry holds the address of its sender's text, which may be gone by the time the test reads
    // the copy: the copy points at a text of the recorder's own instead.
    void KeepTexts(EDict& copy) {
        for (const EDictEntry& entry : copy.entries) {
            if (entry.key == 0 || entry.type != kEDictString) continue;
            const char* text = EDictGetString(&copy, entry.key);
            if (text == nullptr) continue;
            texts_.emplace_back(text);
            EDictSetString(&copy, entry.key, texts_.back().c_str());
        }
    }

    static constexpr std::uint16_t kTick = 30040;
    std::deque<std::string> texts_;
    std::vector<RecordedRecord> seen_;
    bool keepTicks_ = false;
};
