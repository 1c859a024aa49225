#pragma once
// The scene client's application requests: quitting and message boxes, the application menu, printing,
// dates and the clock, the host's port and the log, and the module's own named messages
// (scene_client_app.cpp).
#include <cstddef>
#include <cstdint>

#include "framework/scene_client/scene_client_core.h"
#include "wire/edict.h"

class SceneClientApp : public virtual SceneClientCore {
  public:
    // ---- Application (AppPort) --------------------------------------------------------------------
    // Asks the host to quit: 30003 without entries; -1 sends.
    void QuitApplication(std::int32_t delay);
    // 30016 {TITLETEXT = title, Message = message}, sent.
    void ShowMessageBox(const char* message, const char* title);
    // 30012 without entries, sent.
    void SendApp30012();

    // ---- Application menu (AppPort; posted with delay 0 unless said) ---------------------------------
    // A menu item is named by its message.
    void LoadMenu(NameAtom menu);  // 30013 {NAME}, then 30014 {VISIBLE = 1}
    void LoadMenuByText(const char* menu);
    void HideMenu(bool hide);        // 30014 {VISIBLE = 0 to hide, 1 to show}
    void UnloadMenu(NameAtom menu);  // 30014 {NAME, VISIBLE = 0}, then 30059 {NAME}
    void EnableMenuItem(NameAtom item, bool enabled, std::int32_t delay);  // 30014 {MESSAGE, ENABLED}
    void CheckMenuItem(NameAtom item, bool checked);                       // 30014 {MESSAGE, CHECKED}
    // 30014 {MESSAGE, TEXT, ENABLED, CHECKED}; the text must stay valid until the host has the request.
    void SetMenuItem(NameAtom item, const char* text, bool enabled, bool checked);

    // ---- Printing (30047) -----------------------------------------------------------------------------
    // {BESTFIT = 1, LANDSCAPE = 1, JOBNAME = "ZT"} to the scene port; -1 sends. The host raises 30063
    // on the scene's report port when the job is done.
    void PrintScreen(std::int32_t delay);
    // {BESTFIT, LANDSCAPE, NEWPRINT, JOBNAME} to `port`; posts (delay).
    void PrintScreenNewJob(NameAtom port, std::int32_t delay);

    // ---- Dates and the clock --------------------------------------------------------------------------
    // The short text of `date` into buffer: 30049 {DATE, SHORTDATE = 1, STRING = the buffer's address,
    // SIZE = capacity} sent to RKPORT. The buffer always ends in a NUL within its capacity, and holds ""
    // when the host writes nothing; a capacity of 0 sends nothing.
    void FormatDate(std::int32_t date, char* buffer, std::size_t capacity);
    template <std::size_t N>
    void FormatDate(std::int32_t date, char (&buffer)[N]) {
        FormatDate(date, buffer, N);
    }
    // 30011 {TIME = 0} sent to RegionalPort: the reply's TIME.
    std::int32_t GetTime();
    // The same request: the host's clock in milliseconds from the record's time field.
    std::uint32_t GetTimeStamp();

    // ---- The host's port and the log ----------------------------------------------------------------
    // 30009 {STRING = text, CNAME = cname} sent to VellumPort: the reply's AOK.
    std::int32_t SendStringToHost(const char* text, const char* cname);
    void PostEmptyToHost();  // 30002 without entries posted (0) to VellumPort
    // 30052 {KEY = category, STRING = text} sent to LogPort.
    void Log(NameAtom category, const char* text);

    // ---- Named messages: the module's own messages, posted to the own port with the delay ------------
    void PostToOwnPort(NameAtom message, std::int32_t delay);
    void PostToOwnPortWithName(NameAtom message, NameAtom name, std::int32_t delay);  // {NAME}
    void PostToOwnPortWithNames(NameAtom message, NameAtom first, NameAtom second,
                                std::int32_t delay);  // {NAME, NAME2}
    void PostToOwnPortWithIndex(NameAtom message, std::int32_t index, std::int32_t delay);  // {INDEX}
    void PostToOwnPortWithIndexes(NameAtom message, std::int32_t index, std::int32_t second,
                                  std::int32_t delay);  // {INDEX, INDEX2}
    // The message without entries to `port`; -1 sends, else posted.
    void SendNamedMessage(NameAtom port, NameAtom message, std::int32_t delay);
    // The caller's record gets the message (also 0) and is posted with the delay.
    void SendMessage(EDict* record, NameAtom port, NameAtom message, std::int32_t delay);
};
