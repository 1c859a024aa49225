#pragma once
// HostBitmap: the host's drawing object. A bitmap draw request (30072 {NAME, Bitmap}) carries the
// address of one under the handle entry Bitmap; the module draws into the sprite's picture through it
// while it handles the request, and answers UPDATED = 1 when it drew. The object is the host's and lives
// only as long as the request: the module never keeps its address.
#include <cstdint>

#include "wire/edict.h"
#include "wire/wire_address.h"

class HostBitmap {
  public:
    // The colour of the drawing calls that follow.
    virtual void SetColor(std::int32_t red, std::int32_t green, std::int32_t blue) = 0;
    virtual void FillRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) = 0;
    // Ends one drawing step: what was drawn since the last step shows.
    virtual void FinishStep() = 0;

  protected:
    ~HostBitmap() = default;
};

// The drawing object of a draw request; null when the record carries none.
inline HostBitmap* BitmapOfRequest(const EDict* request, NameAtom key) {
    return WireToAddress<HostBitmap>(EDictGetHandle(request, key));
}

// Puts the drawing object into a draw request (the host's side).
inline void SetRequestBitmap(EDict* request, NameAtom key, HostBitmap* bitmap) {
    EDictSetHandle(request, key, AddressToWire(bitmap));
}
