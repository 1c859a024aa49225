#pragma once
// The host keyword table: 318 host keywords, each interned into a global of its own when the module
// loads, in the order of the table (nine groups). KEY, VALUE and END stand twice in the table; their
// second globals (KEY_DUPLICATE, VALUE_DUPLICATE, END_DUPLICATE) hold the same numbers as the first.
//
// The globals are filled by this unit's static initialisers, which run after those of the units linked
// before it; a unit that needs a name during its own static initialisation interns it itself.
//
// Each keyword is spelt once, in HOST_KEYWORD_TABLE below: K(NAME) is the global hostkey::NAME of the
// keyword "NAME", AGAIN(NAME, TEXT) a second global of a keyword that stands in the table before. The
// declarations here, and the definitions and the table rows in host_keywords.cpp, are made from it; no
// function or constant can make a list of globals, so the table is a macro.
#include <cstddef>

#include "wire/names.h"

// clang-format off
#define HOST_KEYWORD_TABLE(K, AGAIN) \
    /* Dictionary type (1) */ \
    K(DATADICT) \
    /* Object kinds (15) */ \
    K(BUTTON) \
    K(CAMERA) \
    K(DECAL) \
    K(EDIT) \
    K(GRID) \
    K(LIGHT) \
    K(MATTE) \
    K(NORMAL) \
    K(OCTANT) \
    K(PALETTE) \
    K(QTVIDEO) \
    K(S3D) \
    K(SPOT) \
    K(TILE) \
    K(VIDEO) \
    /* Host ports (18) */ \
    K(AppPort) \
    K(VellumPort) \
    K(ForkPort) \
    K(JoyPort) \
    K(KeyboardPort) \
    K(LogPort) \
    K(MCIPort) \
    K(MIDIPort) \
    K(PlayPort) \
    K(RegionalPort) \
    K(ReleasePort) \
    K(ResPort) \
    K(RKPORT) \
    K(SocketPort) \
    K(SoundPort) \
    K(SpeechPort) \
    K(TimerPortSeconds) \
    K(TimerPortTick) \
    /* Property and message keys (134) */ \
    K(ACTIVE) \
    K(ALTKEY) \
    K(ANGLE) \
    K(BACKWARD) \
    K(BESTFIT) \
    K(BKBLUE) \
    K(BKGREEN) \
    K(BKRED) \
    K(BKTRANSPARENT) \
    K(CHANGECONTEXT) \
    K(CHANGEDIRECTION) \
    K(CHECKABLE) \
    K(CHECKED) \
    K(CNAME) \
    K(COLUMN) \
    K(COLLIDABLE) \
    K(COLORCYCLE) \
    K(CONSTRAINED) \
    K(CONTENT) \
    K(CONTEXTID) \
    K(CTLKEY) \
    K(CURSORARROW) \
    K(CURSORCROSS) \
    K(CURSORIBEAM) \
    K(CURSORWAIT) \
    K(CURSORNULL) \
    K(DEFDIR) \
    K(DEFEXT) \
    K(DEFFILE) \
    K(DEFFILTER) \
    K(DELTASPEED) \
    K(DESTPORT) \
    K(DISTANCE) \
    K(down) \
    K(DRAGGABLE) \
    K(DX) \
    K(DY) \
    K(DZ) \
    K(ENABLED) \
    K(ENTRY) \
    K(FADIN) \
    K(FADOUT) \
    K(FITTOPAGE) \
    K(FONTBOLD) \
    K(FONTITALIC) \
    K(FONTNAME) \
    K(FONTPLAIN) \
    K(FONTSIZE) \
    K(FONTUNDERLINE) \
    K(FORCEDUPDATE) \
    K(FORWARD) \
    K(FRAMEACCURATE) \
    K(FREEZE) \
    K(FX) \
    K(GETLENGTH) \
    K(HEIGHT) \
    K(ID) \
    K(INAME) \
    K(INDEX) \
    K(INTERACTIVE) \
    K(JOBNAME) \
    K(KEY) \
    K(LANDSCAPE) \
    K(LENGTH) \
    K(LOCATION) \
    K(MESSAGE) \
    K(NAME) \
    K(NEAREST) \
    K(NUMOFCOPIES) \
    K(PANE1) \
    K(PANE2) \
    K(PANE3) \
    K(PANE4) \
    K(PANE5) \
    K(PANE6) \
    K(PANE7) \
    K(PATH) \
    K(PORTNAME) \
    K(PORTRAIT) \
    K(PM) \
    K(PMDATA) \
    K(REGION) \
    K(REPEAT) \
    K(RMOVE) \
    K(ROW) \
    K(RX1) \
    K(RX2) \
    K(RY1) \
    K(RY2) \
    K(SCALE) \
    K(SCENE) \
    K(SCRIPT) \
    K(SCRIPTFILE) \
    K(SECTION) \
    K(SHADOWRED) \
    K(SHADOWGREEN) \
    K(SHADOWBLUE) \
    K(SHIFTKEY) \
    K(SPEED) \
    K(STATION) \
    K(STATUS) \
    K(STREAMING) \
    K(STRING) \
    K(SYNC) \
    K(TEXT) \
    K(TEXTBLUE) \
    K(TEXTCENTER) \
    K(TEXTBOTTOM) \
    K(TEXTGREEN) \
    K(TEXTLEFT) \
    K(TEXTRED) \
    K(TEXTRIGHT) \
    K(TEXTSINGLELINE) \
    K(TEXTTOP) \
    K(TEXTWORDBREAK) \
    K(TEXTVCENTER) \
    K(TRANSPARENCY) \
    K(TRANSPARENTTEXT) \
    K(TRANSBLUE) \
    K(TRANSGREEN) \
    K(TRANSRED) \
    K(up) \
    K(UPDATED) \
    K(USESPEED) \
    K(VECTORMOVE) \
    K(VIEWPORT) \
    K(VISIBLE) \
    K(WIDTH) \
    K(X) \
    K(X3) \
    K(Y) \
    K(Y3) \
    K(Z) \
    K(Z3) \
    /* Window and table keys (17) */ \
    K(USER) \
    K(GAME) \
    K(TIME) \
    K(DATE) \
    K(CAPTION) \
    K(HWND) \
    K(CLEARBTN) \
    K(PRINTBTN) \
    K(HELPBTN) \
    K(SORTBTN) \
    K(FILTER) \
    K(SORT) \
    K(TOTALS) \
    K(VIEW) \
    AGAIN(KEY_DUPLICATE, KEY) \
    K(VALUE) \
    K(COUNT) \
    /* Sprite resource keys (25) */ \
    K(ANIM) \
    K(ANIMLOC) \
    K(ANIMREPEAT) \
    K(BACKGROUND) \
    K(BEGIN) \
    K(END) \
    K(DYNO_BITMAP) \
    AGAIN(END_DUPLICATE, END) \
    K(FOREGROUND) \
    K(FXS) \
    K(HOME) \
    K(HOTSPOTS) \
    K(MASK) \
    K(MATRIX) \
    K(NEWTON) \
    K(RECTLIST) \
    K(RefCount) \
    K(SOUND) \
    K(SOUNDCHANNEL) \
    K(SOUNDREPEAT) \
    K(SOUNDPRIORITY) \
    K(TYPE) \
    K(VECTOR) \
    K(VECTORED) \
    K(VERSION) \
    /* Scene, sound and transition keys (91) */ \
    K(ABOVE) \
    K(ACTION) \
    K(ALLSOUNDS) \
    K(ALLSPRITES) \
    K(AOK) \
    K(APPNAME) \
    K(ASCII) \
    K(BELOW) \
    K(BG_BLUE) \
    K(BG_GREEN) \
    K(BG_RED) \
    K(CHANNEL) \
    K(CURSOR) \
    K(CURTAIN_CENTER) \
    K(CURTAIN_EAST) \
    K(CURTAIN_HCENTER) \
    K(CURTAIN_LL) \
    K(CURTAIN_LR) \
    K(CURTAIN_NORTH) \
    K(CURTAIN_SOUTH) \
    K(CURTAIN_UL) \
    K(CURTAIN_UR) \
    K(CURTAIN_VCENTER) \
    K(CURTAIN_WEST) \
    K(CUTTOCOLOR) \
    K(DURATION) \
    K(ENDPOINT) \
    K(ENTER) \
    K(ESC) \
    K(EXACT) \
    K(FG_BLUE) \
    K(FG_GREEN) \
    K(FG_RED) \
    K(FOCUS) \
    K(FONT) \
    K(FROMBLACKTOMONO) \
    K(FROMCOLORTOMONO) \
    K(FROMMONOTOBLACK) \
    K(FROMMONOTOCOLOR) \
    K(FXCOUNT) \
    K(GET) \
    K(HILITE_FRAME) \
    K(HSVCONTROL) \
    K(HUE) \
    K(INTERACTIVEALL) \
    K(KIND) \
    K(LEFT) \
    K(LINEHEIGHT) \
    K(LINEWIDTH) \
    K(LOOPCOUNT) \
    K(LOSTFOCUS) \
    K(MENUSTATE) \
    K(MIDDLE) \
    K(NOTE) \
    K(PALANIMATION) \
    K(PAUSE) \
    K(PAUSED) \
    K(PUSH_EAST) \
    K(PUSH_NORTH) \
    K(PUSH_SOUTH) \
    K(PUSH_WEST) \
    K(RELATIVE) \
    K(RESET) \
    K(RESETORIGIN) \
    K(RIGHT) \
    K(SATURATION) \
    K(SCENENAME) \
    K(SLIDE_EAST) \
    K(SLIDE_LL) \
    K(SLIDE_LR) \
    K(SLIDE_NORTH) \
    K(SLIDE_SOUTH) \
    K(SLIDE_UL) \
    K(SLIDE_UR) \
    K(SLIDE_WEST) \
    K(SOUNDASYNC) \
    K(SPRITENAME) \
    K(SP_COLLISION) \
    K(SP_GENERAL) \
    K(TAB) \
    K(TITLETEXT) \
    K(TOTAL) \
    K(TRANSITION) \
    K(TRANSITIONRATE) \
    AGAIN(VALUE_DUPLICATE, VALUE) \
    K(VELOCITY) \
    K(VOLUME) \
    K(WAITREFRESH) \
    K(WHERE) \
    K(WINDOW) \
    K(WORLD) \
    /* Range and file keys (7) */ \
    K(RANGE) \
    K(XFILE) \
    K(IXFILE) \
    K(BUTTONS) \
    K(PERIOD) \
    K(THRESHOLD) \
    K(DIRECTION) \
    /* Rendering keys (10) */ \
    K(RENDER) \
    K(FLAT) \
    K(GOURAUD) \
    K(PHONG) \
    K(POINTCLOUD) \
    K(FLATUNLIT) \
    K(WIREFRAME) \
    K(AMBIENT) \
    K(DIRECTIONAL) \
    K(POINTLIGHT)
// clang-format on

namespace hostkey {

#define HOSTKEY_DECLARE(name) extern const NameAtom name;
#define HOSTKEY_DECLARE_AGAIN(name, text) extern const NameAtom name;
HOST_KEYWORD_TABLE(HOSTKEY_DECLARE, HOSTKEY_DECLARE_AGAIN)
#undef HOSTKEY_DECLARE
#undef HOSTKEY_DECLARE_AGAIN

// One row of the table: the keyword's text and the global that holds its number.
struct Keyword {
    const char* text;
    const NameAtom* atom;
};

inline constexpr std::size_t kKeywordCount = 318;
// The table in interning order.
extern const Keyword kKeywords[kKeywordCount];

}  // namespace hostkey
