#pragma once
// Host message numbers: the values of an EDict's message field that name a host event or request.
// Any other value of the field is the NameAtom of one of the module's own messages; the host gives no
// name a number in this range.
#include <cstdint>

namespace hostmsg {

inline constexpr std::uint16_t kFirst = 30001;
inline constexpr std::uint16_t kLast = 30086;

inline constexpr bool IsHostMessage(std::uint16_t message) {
    return message >= kFirst && message <= kLast;
}

inline constexpr std::uint16_t kNewtonPort = 30001;       // scene port: NEWTON = a port name
inline constexpr std::uint16_t kVellumSignal = 30002;     // VellumPort, posted without keys
inline constexpr std::uint16_t kClose = 30003;            // quit; release a file handle; close a record
inline constexpr std::uint16_t kRemove = 30004;           // remove sprites; delete a file, folder or record
inline constexpr std::uint16_t kFollowPointer = 30006;    // a sprite follows the pointer
inline constexpr std::uint16_t kEndFollow = 30007;        // end the following
inline constexpr std::uint16_t kEditField = 30008;        // edit-field style, focus or text
inline constexpr std::uint16_t kPassText = 30009;         // VellumPort: hand a text to the host
inline constexpr std::uint16_t kGet = 30011;              // get time, date, volume, text
inline constexpr std::uint16_t kAppSignal = 30012;        // AppPort without keys
inline constexpr std::uint16_t kLoad = 30013;             // load a scene, dictionary, sprite or file
inline constexpr std::uint16_t kMenu = 30014;             // application menu and its items
inline constexpr std::uint16_t kMessageBox = 30016;       // message box
inline constexpr std::uint16_t kPointerEvent = 30018;     // pointer event with Y
inline constexpr std::uint16_t kPointerPosition = 30019;  // pointer position
inline constexpr std::uint16_t kMove = 30020;             // move a sprite
inline constexpr std::uint16_t kActivate = 30021;         // application activated or deactivated
inline constexpr std::uint16_t kKeyDown = 30024;          // key pressed
inline constexpr std::uint16_t kButtonUp = 30025;         // mouse button released
inline constexpr std::uint16_t kStopRequest = 30026;      // stop requested
inline constexpr std::uint16_t kRollOver = 30027;         // pointer entered or left a sprite
inline constexpr std::uint16_t kCue = 30028;              // event with an identifier
inline constexpr std::uint16_t kEffectEvent = 30030;      // a sprite's effect event
inline constexpr std::uint16_t kStart = 30032;            // start
inline constexpr std::uint16_t kFinished = 30033;         // an effect or sound finished
inline constexpr std::uint16_t kClick = 30035;            // click on a sprite
inline constexpr std::uint16_t kButtonDown = 30036;       // mouse button pressed on a sprite
inline constexpr std::uint16_t kTick = 30040;             // tick
inline constexpr std::uint16_t kEnd = 30041;              // end
inline constexpr std::uint16_t kPause = 30043;            // pause all, the sprites or one sprite
inline constexpr std::uint16_t kPlay = 30044;             // play an effect or MIDI file; cut to a colour
inline constexpr std::uint16_t kPrint = 30047;            // print
inline constexpr std::uint16_t kQuery = 30049;            // query
inline constexpr std::uint16_t kResume = 30051;           // resume all or one sprite
inline constexpr std::uint16_t kSet = 30052;              // set
inline constexpr std::uint16_t kCursor = 30053;           // cursor
inline constexpr std::uint16_t kMovePointer = 30054;      // move the pointer
inline constexpr std::uint16_t kQuerySprite = 30055;      // query a sprite
inline constexpr std::uint16_t kStopSound = 30056;        // stop sounds
inline constexpr std::uint16_t kCreateText = 30057;       // create a text sprite
inline constexpr std::uint16_t kUnload = 30059;           // unload a scene, dictionary or sprite
inline constexpr std::uint16_t kLoaded = 30060;           // a sprite finished loading
inline constexpr std::uint16_t kOpen = 30062;             // open and return a handle
inline constexpr std::uint16_t kPrintDone = 30063;        // printing finished
inline constexpr std::uint16_t kKeyUp = 30065;            // key released
inline constexpr std::uint16_t kMoveAlongPath = 30067;    // move a sprite along a path at a speed
inline constexpr std::uint16_t kKeylessEvent = 30068;     // event without keys
inline constexpr std::uint16_t kDraw = 30072;             // draw into a bitmap
inline constexpr std::uint16_t kWrite = 30073;            // write a dictionary to a file
inline constexpr std::uint16_t kMoveDone = 30076;         // a sprite's movement finished
inline constexpr std::uint16_t kCopy = 30078;             // copy a file
inline constexpr std::uint16_t kPressOnNothing = 30086;   // a press that hits no sprite

}  // namespace hostmsg
