// SceneClient: the application (quit, message box, menu), printing, dates and the clock, the host's
// own port and the log, and the module's named messages.
#include <cstring>

#include "framework/scene_client/scene_client_app.h"
#include "framework/scene_client/shared_names.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "host/host_request.h"
#include "wire/ports/app_port_keys.h"
#include "wire/ports/rk_port_keys.h"
#include "wire/ports/scene_port_keys.h"
#include "wire/wire_address.h"

namespace hk = hostkey;

namespace {

// The array has static storage, so the pointer in a print request stays good even when the request
// is posted and the host gets to it after the caller has returned.
const char kPrintJobName[] = "ZT";

// 30047 {BESTFIT = 1, LANDSCAPE = 1, NEWPRINT = 1 for a new job, JOBNAME}.
HostRequest Print(bool newJob) {
    // The request is built here and handed back by value, so the two public methods choose the
    // port and whether to send or post.
    HostRequest request(hostmsg::kPrint);
    request.Long(hk::BESTFIT, 1).Long(hk::LANDSCAPE, 1);
    // NEWPRINT is present for a new job and absent otherwise; it does not go out as 0.
    if (newJob) request.Long(scenekey::NEWPRINT, 1);
    request.Text(hk::JOBNAME, kPrintJobName);
    return request;
}

// Starts a menu request without entries. The callers add a NAME for a whole menu, a MESSAGE for
// one item, or VISIBLE alone.
HostRequest MenuRequest() {
    return HostRequest(hostmsg::kMenu);
}

// 30011 {TIME = 0}, sent to RegionalPort.
HostRequest AskTheClock() {
    // TIME goes out as 0 and the same record carries the answer back, so this has to be a send:
    // after a post there would be no reply to read on return.
    HostRequest request(hostmsg::kGet);
    request.Long(hk::TIME, 0).Send(hk::RegionalPort);
    return request;
}

}  // namespace

// ---- Application ----------------------------------------------------------------------------------

void SceneClientApp::QuitApplication(std::int32_t delay) {
    // The delay picks the route: -1 sends during this call, while 0 is still a post, so code after
    // the call runs before the host sees the request.
    HostRequest(hostmsg::kClose).SendAtMinusOne(hk::AppPort, delay);
}

void SceneClientApp::ShowMessageBox(const char* message, const char* title) {
    HostRequest(hostmsg::kMessageBox)
        .Text(hk::TITLETEXT, title)
        .Text(appkey::Message, message)
        .Send(hk::AppPort);
}

void SceneClientApp::SendApp30012() {
    HostRequest(hostmsg::kAppSignal).Send(hk::AppPort);
}

// ---- Menu -----------------------------------------------------------------------------------------

void SceneClientApp::LoadMenu(NameAtom menu) {
    // Same load message as for a dictionary, but it bypasses LoadDictionary, so a menu takes no
    // slot in the dictionary cache. Both requests are posted with delay 0, the load first, because
    // the show request carries no menu name and relies on the load before it.
    HostRequest(hostmsg::kLoad).Name(hk::NAME, menu).Post(hk::AppPort, 0);
    MenuRequest().Long(hk::VISIBLE, 1).Post(hk::AppPort, 0);
}

void SceneClientApp::LoadMenuByText(const char* menu) {
    LoadMenu(KoNameGet(menu));
}

void SceneClientApp::HideMenu(bool hide) {
    // No NAME entry goes out, unlike in UnloadMenu, so the request does not say which menu it
    // means.
    MenuRequest().Long(hk::VISIBLE, hide ? 0 : 1).Post(hk::AppPort, 0);
}

void SceneClientApp::UnloadMenu(NameAtom menu) {
    // The hide is posted ahead of the unload so that the menu is still loaded when the host takes
    // it off the screen. The cache needs no update, since LoadMenu did not enter the menu there.
    MenuRequest().Name(hk::NAME, menu).Long(hk::VISIBLE, 0).Post(hk::AppPort, 0);
    HostRequest(hostmsg::kUnload).Name(hk::NAME, menu).Post(hk::AppPort, 0);
}

void SceneClientApp::EnableMenuItem(NameAtom item, bool enabled, std::int32_t delay) {
    // Carries no CHECKED entry, so the request says nothing about the check mark; CheckMenuItem
    // likewise leaves out ENABLED. SetMenuItem states both together with the text.
    MenuRequest().Name(hk::MESSAGE, item).Flag(hk::ENABLED, enabled).Post(hk::AppPort, delay);
}

void SceneClientApp::CheckMenuItem(NameAtom item, bool checked) {
    MenuRequest().Name(hk::MESSAGE, item).Flag(hk::CHECKED, checked).Post(hk::AppPort, 0);
}

void SceneClientApp::SetMenuItem(NameAtom item, const char* text, bool enabled, bool checked) {
    MenuRequest()
        .Name(hk::MESSAGE, item)
        .Text(hk::TEXT, text)
        .Flag(hk::ENABLED, enabled)
        .Flag(hk::CHECKED, checked)
        .Post(hk::AppPort, 0);
}

// ---- Printing -------------------------------------------------------------------------------------

void SceneClientApp::PrintScreen(std::int32_t delay) {
    // Goes to scenePort_, so SetScenePort must have run first. The new-job form takes its port
    // from the caller and posts whatever the delay, so -1 does not make it send.
    Print(false).SendAtMinusOne(scenePort_, delay);
}

void SceneClientApp::PrintScreenNewJob(NameAtom port, std::int32_t delay) {
    Print(true).Post(port, delay);
}

// ---- Dates and the clock --------------------------------------------------------------------------

void SceneClientApp::FormatDate(std::int32_t date, char* buffer, std::size_t capacity) {
    // Without room for one character not even the closing NUL could be written, so nothing is
    // touched or sent.
    if (buffer == nullptr || capacity == 0) return;
    // Set before the request so that a host that writes nothing leaves an empty text rather than
    // the caller's old bytes.
    buffer[0] = '\0';
    // Must be a send: the host writes through the raw address, and a posted request could reach it
    // after the caller's buffer is gone. With a capacity of 1 the two NUL writes hit the same byte
    // and the result is "".
    HostRequest(hostmsg::kQuery)
        .Long(hk::DATE, date)
        .Long(rkkey::SHORTDATE, 1)
        .Handle(hk::STRING, AddressToWire(buffer))
        .Long(rkkey::SIZE, static_cast<std::int32_t>(capacity))
        .Send(hk::RKPORT);
    // Whatever the host wrote, the text ends within the buffer.
    buffer[capacity - 1] = '\0';
}

std::int32_t SceneClientApp::GetTime() {
    // The temporary request lives until the end of the full expression, so its record is still
    // there while TIME is read. Splitting this line and keeping only the record's address would
    // leave a dangling pointer.
    return EDictGetLong(&AskTheClock().record(), hk::TIME);
}

std::uint32_t SceneClientApp::GetTimeStamp() {
    // Makes a request of its own, so a value from here and one from GetTime belong to two separate
    // moments. This one reads the record's time field, not the TIME entry.
    return EDictGetTime(&AskTheClock().record());
}

// ---- The host's port and the log ------------------------------------------------------------------

std::int32_t SceneClientApp::SendStringToHost(const char* text, const char* cname) {
    HostRequest request(hostmsg::kPassText);
    // The request is a named local because the reply is read from its record after the send.
    request.Text(hk::STRING, text).Text(hk::CNAME, cname).Send(hk::VellumPort);
    return EDictGetLong(&request.record(), hk::AOK);
}

void SceneClientApp::PostEmptyToHost() {
    HostRequest(hostmsg::kVellumSignal).Post(hk::VellumPort, 0);
}

void SceneClientApp::Log(NameAtom category, const char* text) {
    HostRequest(hostmsg::kSet).Name(hk::KEY, category).Text(hk::STRING, text).Send(hk::LogPort);
}

// ---- Named messages -------------------------------------------------------------------------------

void SceneClientApp::PostToOwnPort(NameAtom message, std::int32_t delay) {
    // ownPort_ starts at 0 and ResetCache puts it back to 0, so SetOwnPort must have run before
    // this and the other own-port forms are used.
    HostRequest(message).Post(ownPort_, delay);
}

void SceneClientApp::PostToOwnPortWithName(NameAtom message, NameAtom name, std::int32_t delay) {
    HostRequest(message).Name(hk::NAME, name).Post(ownPort_, delay);
}

void SceneClientApp::PostToOwnPortWithNames(NameAtom message, NameAtom first, NameAtom second, std::int32_t delay) {
    // A reference, not a copy: it binds on the first call and reads the shared name at each use.
    static const NameAtom& NAME2 = names::NAME2;
    HostRequest(message).Name(hk::NAME, first).Name(NAME2, second).Post(ownPort_, delay);
}

void SceneClientApp::PostToOwnPortWithIndex(NameAtom message, std::int32_t index, std::int32_t delay) {
    HostRequest(message).Long(hk::INDEX, index).Post(ownPort_, delay);
}

void SceneClientApp::PostToOwnPortWithIndexes(NameAtom message, std::int32_t index, std::int32_t second,
                                           std::int32_t delay) {
    // INDEX2 is looked up by its text on each call, where INDEX is a ready-made key.
    HostRequest(message).Long(hk::INDEX, index).Long(KoNameGet("INDEX2"), second).Post(ownPort_, delay);
}

void SceneClientApp::SendNamedMessage(NameAtom port, NameAtom message, std::int32_t delay) {
    HostRequest(message).SendAtMinusOne(port, delay);
}

void SceneClientApp::SendMessage(EDict* record, NameAtom port, NameAtom message, std::int32_t delay) {
    // A null record is ignored without a sign to the caller. Otherwise the caller's own record is
    // changed: its previous message is overwritten and its entries stay.
    if (record == nullptr) return;
    EDictSetMsg(record, message);
    // Posts despite the method's name. A delay of -1 has no special meaning here, unlike in
    // SendNamedMessage, and is passed on as it is.
    VlPortPost(port, record, delay);
}
