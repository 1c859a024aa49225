#include "wire/host_keywords.h"

namespace hostkey {

// Dynamic initialisation within one unit follows the order of definition: this is the interning order.
// Dictionary type (1)
const NameAtom DATADICT = KoNameGet("DATADICT");
// Object kinds (15)
const NameAtom BUTTON = KoNameGet("BUTTON");
const NameAtom CAMERA = KoNameGet("CAMERA");
const NameAtom DECAL = KoNameGet("DECAL");
const NameAtom EDIT = KoNameGet("EDIT");
const NameAtom GRID = KoNameGet("GRID");
const NameAtom LIGHT = KoNameGet("LIGHT");
const NameAtom MATTE = KoNameGet("MATTE");
const NameAtom NORMAL = KoNameGet("NORMAL");
const NameAtom OCTANT = KoNameGet("OCTANT");
const NameAtom PALETTE = KoNameGet("PALETTE");
const NameAtom QTVIDEO = KoNameGet("QTVIDEO");
const NameAtom S3D = KoNameGet("S3D");
const NameAtom SPOT = KoNameGet("SPOT");
const NameAtom TILE = KoNameGet("TILE");
const NameAtom VIDEO = KoNameGet("VIDEO");
// Host ports (18)
const NameAtom AppPort = KoNameGet("AppPort");
const NameAtom VellumPort = KoNameGet("VellumPort");
const NameAtom ForkPort = KoNameGet("ForkPort");
const NameAtom JoyPort = KoNameGet("JoyPort");
const NameAtom KeyboardPort = KoNameGet("KeyboardPort");
const NameAtom LogPort = KoNameGet("LogPort");
const NameAtom MCIPort = KoNameGet("MCIPort");
const NameAtom MIDIPort = KoNameGet("MIDIPort");
const NameAtom PlayPort = KoNameGet("PlayPort");
const NameAtom RegionalPort = KoNameGet("RegionalPort");
const NameAtom ReleasePort = KoNameGet("ReleasePort");
const NameAtom ResPort = KoNameGet("ResPort");
const NameAtom RKPORT = KoNameGet("RKPORT");
const NameAtom SocketPort = KoNameGet("SocketPort");
const NameAtom SoundPort = KoNameGet("SoundPort");
const NameAtom SpeechPort = KoNameGet("SpeechPort");
const NameAtom TimerPortSeconds = KoNameGet("TimerPortSeconds");
const NameAtom TimerPortTick = KoNameGet("TimerPortTick");
// Property and message keys (134)
const NameAtom ACTIVE = KoNameGet("ACTIVE");
const NameAtom ALTKEY = KoNameGet("ALTKEY");
const NameAtom ANGLE = KoNameGet("ANGLE");
const NameAtom BACKWARD = KoNameGet("BACKWARD");
const NameAtom BESTFIT = KoNameGet("BESTFIT");
const NameAtom BKBLUE = KoNameGet("BKBLUE");
const NameAtom BKGREEN = KoNameGet("BKGREEN");
const NameAtom BKRED = KoNameGet("BKRED");
const NameAtom BKTRANSPARENT = KoNameGet("BKTRANSPARENT");
const NameAtom CHANGECONTEXT = KoNameGet("CHANGECONTEXT");
const NameAtom CHANGEDIRECTION = KoNameGet("CHANGEDIRECTION");
const NameAtom CHECKABLE = KoNameGet("CHECKABLE");
const NameAtom CHECKED = KoNameGet("CHECKED");
const NameAtom CNAME = KoNameGet("CNAME");
const NameAtom COLUMN = KoNameGet("COLUMN");
const NameAtom COLLIDABLE = KoNameGet("COLLIDABLE");
const NameAtom COLORCYCLE = KoNameGet("COLORCYCLE");
const NameAtom CONSTRAINED = KoNameGet("CONSTRAINED");
const NameAtom CONTENT = KoNameGet("CONTENT");
const NameAtom CONTEXTID = KoNameGet("CONTEXTID");
const NameAtom CTLKEY = KoNameGet("CTLKEY");
const NameAtom CURSORARROW = KoNameGet("CURSORARROW");
const NameAtom CURSORCROSS = KoNameGet("CURSORCROSS");
const NameAtom CURSORIBEAM = KoNameGet("CURSORIBEAM");
const NameAtom CURSORWAIT = KoNameGet("CURSORWAIT");
const NameAtom CURSORNULL = KoNameGet("CURSORNULL");
const NameAtom DEFDIR = KoNameGet("DEFDIR");
const NameAtom DEFEXT = KoNameGet("DEFEXT");
const NameAtom DEFFILE = KoNameGet("DEFFILE");
const NameAtom DEFFILTER = KoNameGet("DEFFILTER");
const NameAtom DELTASPEED = KoNameGet("DELTASPEED");
const NameAtom DESTPORT = KoNameGet("DESTPORT");
const NameAtom DISTANCE = KoNameGet("DISTANCE");
const NameAtom down = KoNameGet("down");
const NameAtom DRAGGABLE = KoNameGet("DRAGGABLE");
const NameAtom DX = KoNameGet("DX");
const NameAtom DY = KoNameGet("DY");
const NameAtom DZ = KoNameGet("DZ");
const NameAtom ENABLED = KoNameGet("ENABLED");
const NameAtom ENTRY = KoNameGet("ENTRY");
const NameAtom FADIN = KoNameGet("FADIN");
const NameAtom FADOUT = KoNameGet("FADOUT");
const NameAtom FITTOPAGE = KoNameGet("FITTOPAGE");
const NameAtom FONTBOLD = KoNameGet("FONTBOLD");
const NameAtom FONTITALIC = KoNameGet("FONTITALIC");
const NameAtom FONTNAME = KoNameGet("FONTNAME");
const NameAtom FONTPLAIN = KoNameGet("FONTPLAIN");
const NameAtom FONTSIZE = KoNameGet("FONTSIZE");
const NameAtom FONTUNDERLINE = KoNameGet("FONTUNDERLINE");
const NameAtom FORCEDUPDATE = KoNameGet("FORCEDUPDATE");
const NameAtom FORWARD = KoNameGet("FORWARD");
const NameAtom FRAMEACCURATE = KoNameGet("FRAMEACCURATE");
const NameAtom FREEZE = KoNameGet("FREEZE");
const NameAtom FX = KoNameGet("FX");
const NameAtom GETLENGTH = KoNameGet("GETLENGTH");
const NameAtom HEIGHT = KoNameGet("HEIGHT");
const NameAtom ID = KoNameGet("ID");
const NameAtom INAME = KoNameGet("INAME");
const NameAtom INDEX = KoNameGet("INDEX");
const NameAtom INTERACTIVE = KoNameGet("INTERACTIVE");
const NameAtom JOBNAME = KoNameGet("JOBNAME");
const NameAtom KEY = KoNameGet("KEY");
const NameAtom LANDSCAPE = KoNameGet("LANDSCAPE");
const NameAtom LENGTH = KoNameGet("LENGTH");
const NameAtom LOCATION = KoNameGet("LOCATION");
const NameAtom MESSAGE = KoNameGet("MESSAGE");
const NameAtom NAME = KoNameGet("NAME");
const NameAtom NEAREST = KoNameGet("NEAREST");
const NameAtom NUMOFCOPIES = KoNameGet("NUMOFCOPIES");
const NameAtom PANE1 = KoNameGet("PANE1");
const NameAtom PANE2 = KoNameGet("PANE2");
const NameAtom PANE3 = KoNameGet("PANE3");
const NameAtom PANE4 = KoNameGet("PANE4");
const NameAtom PANE5 = KoNameGet("PANE5");
const NameAtom PANE6 = KoNameGet("PANE6");
const NameAtom PANE7 = KoNameGet("PANE7");
const NameAtom PATH = KoNameGet("PATH");
const NameAtom PORTNAME = KoNameGet("PORTNAME");
const NameAtom PORTRAIT = KoNameGet("PORTRAIT");
const NameAtom PM = KoNameGet("PM");
const NameAtom PMDATA = KoNameGet("PMDATA");
const NameAtom REGION = KoNameGet("REGION");
const NameAtom REPEAT = KoNameGet("REPEAT");
const NameAtom RMOVE = KoNameGet("RMOVE");
const NameAtom ROW = KoNameGet("ROW");
const NameAtom RX1 = KoNameGet("RX1");
const NameAtom RX2 = KoNameGet("RX2");
const NameAtom RY1 = KoNameGet("RY1");
const NameAtom RY2 = KoNameGet("RY2");
const NameAtom SCALE = KoNameGet("SCALE");
const NameAtom SCENE = KoNameGet("SCENE");
const NameAtom SCRIPT = KoNameGet("SCRIPT");
const NameAtom SCRIPTFILE = KoNameGet("SCRIPTFILE");
const NameAtom SECTION = KoNameGet("SECTION");
const NameAtom SHADOWRED = KoNameGet("SHADOWRED");
const NameAtom SHADOWGREEN = KoNameGet("SHADOWGREEN");
const NameAtom SHADOWBLUE = KoNameGet("SHADOWBLUE");
const NameAtom SHIFTKEY = KoNameGet("SHIFTKEY");
const NameAtom SPEED = KoNameGet("SPEED");
const NameAtom STATION = KoNameGet("STATION");
const NameAtom STATUS = KoNameGet("STATUS");
const NameAtom STREAMING = KoNameGet("STREAMING");
const NameAtom STRING = KoNameGet("STRING");
const NameAtom SYNC = KoNameGet("SYNC");
const NameAtom TEXT = KoNameGet("TEXT");
const NameAtom TEXTBLUE = KoNameGet("TEXTBLUE");
const NameAtom TEXTCENTER = KoNameGet("TEXTCENTER");
const NameAtom TEXTBOTTOM = KoNameGet("TEXTBOTTOM");
const NameAtom TEXTGREEN = KoNameGet("TEXTGREEN");
const NameAtom TEXTLEFT = KoNameGet("TEXTLEFT");
const NameAtom TEXTRED = KoNameGet("TEXTRED");
const NameAtom TEXTRIGHT = KoNameGet("TEXTRIGHT");
const NameAtom TEXTSINGLELINE = KoNameGet("TEXTSINGLELINE");
const NameAtom TEXTTOP = KoNameGet("TEXTTOP");
const NameAtom TEXTWORDBREAK = KoNameGet("TEXTWORDBREAK");
const NameAtom TEXTVCENTER = KoNameGet("TEXTVCENTER");
const NameAtom TRANSPARENCY = KoNameGet("TRANSPARENCY");
const NameAtom TRANSPARENTTEXT = KoNameGet("TRANSPARENTTEXT");
const NameAtom TRANSBLUE = KoNameGet("TRANSBLUE");
const NameAtom TRANSGREEN = KoNameGet("TRANSGREEN");
const NameAtom TRANSRED = KoNameGet("TRANSRED");
const NameAtom up = KoNameGet("up");
const NameAtom UPDATED = KoNameGet("UPDATED");
const NameAtom USESPEED = KoNameGet("USESPEED");
const NameAtom VECTORMOVE = KoNameGet("VECTORMOVE");
const NameAtom VIEWPORT = KoNameGet("VIEWPORT");
const NameAtom VISIBLE = KoNameGet("VISIBLE");
const NameAtom WIDTH = KoNameGet("WIDTH");
const NameAtom X = KoNameGet("X");
const NameAtom X3 = KoNameGet("X3");
const NameAtom Y = KoNameGet("Y");
const NameAtom Y3 = KoNameGet("Y3");
const NameAtom Z = KoNameGet("Z");
const NameAtom Z3 = KoNameGet("Z3");
// Window and table keys (17)
const NameAtom USER = KoNameGet("USER");
const NameAtom GAME = KoNameGet("GAME");
const NameAtom TIME = KoNameGet("TIME");
const NameAtom DATE = KoNameGet("DATE");
const NameAtom CAPTION = KoNameGet("CAPTION");
const NameAtom HWND = KoNameGet("HWND");
const NameAtom CLEARBTN = KoNameGet("CLEARBTN");
const NameAtom PRINTBTN = KoNameGet("PRINTBTN");
const NameAtom HELPBTN = KoNameGet("HELPBTN");
const NameAtom SORTBTN = KoNameGet("SORTBTN");
const NameAtom FILTER = KoNameGet("FILTER");
const NameAtom SORT = KoNameGet("SORT");
const NameAtom TOTALS = KoNameGet("TOTALS");
const NameAtom VIEW = KoNameGet("VIEW");
const NameAtom KEY_DUPLICATE = KoNameGet("KEY");
const NameAtom VALUE = KoNameGet("VALUE");
const NameAtom COUNT = KoNameGet("COUNT");
// Sprite resource keys (25)
const NameAtom ANIM = KoNameGet("ANIM");
const NameAtom ANIMLOC = KoNameGet("ANIMLOC");
const NameAtom ANIMREPEAT = KoNameGet("ANIMREPEAT");
const NameAtom BACKGROUND = KoNameGet("BACKGROUND");
const NameAtom BEGIN = KoNameGet("BEGIN");
const NameAtom END = KoNameGet("END");
const NameAtom DYNO_BITMAP = KoNameGet("DYNO_BITMAP");
const NameAtom END_DUPLICATE = KoNameGet("END");
const NameAtom FOREGROUND = KoNameGet("FOREGROUND");
const NameAtom FXS = KoNameGet("FXS");
const NameAtom HOME = KoNameGet("HOME");
const NameAtom HOTSPOTS = KoNameGet("HOTSPOTS");
const NameAtom MASK = KoNameGet("MASK");
const NameAtom MATRIX = KoNameGet("MATRIX");
const NameAtom NEWTON = KoNameGet("NEWTON");
const NameAtom RECTLIST = KoNameGet("RECTLIST");
const NameAtom RefCount = KoNameGet("RefCount");
const NameAtom SOUND = KoNameGet("SOUND");
const NameAtom SOUNDCHANNEL = KoNameGet("SOUNDCHANNEL");
const NameAtom SOUNDREPEAT = KoNameGet("SOUNDREPEAT");
const NameAtom SOUNDPRIORITY = KoNameGet("SOUNDPRIORITY");
const NameAtom TYPE = KoNameGet("TYPE");
const NameAtom VECTOR = KoNameGet("VECTOR");
const NameAtom VECTORED = KoNameGet("VECTORED");
const NameAtom VERSION = KoNameGet("VERSION");
// Scene, sound and transition keys (91)
const NameAtom ABOVE = KoNameGet("ABOVE");
const NameAtom ACTION = KoNameGet("ACTION");
const NameAtom ALLSOUNDS = KoNameGet("ALLSOUNDS");
const NameAtom ALLSPRITES = KoNameGet("ALLSPRITES");
const NameAtom AOK = KoNameGet("AOK");
const NameAtom APPNAME = KoNameGet("APPNAME");
const NameAtom ASCII = KoNameGet("ASCII");
const NameAtom BELOW = KoNameGet("BELOW");
const NameAtom BG_BLUE = KoNameGet("BG_BLUE");
const NameAtom BG_GREEN = KoNameGet("BG_GREEN");
const NameAtom BG_RED = KoNameGet("BG_RED");
const NameAtom CHANNEL = KoNameGet("CHANNEL");
const NameAtom CURSOR = KoNameGet("CURSOR");
const NameAtom CURTAIN_CENTER = KoNameGet("CURTAIN_CENTER");
const NameAtom CURTAIN_EAST = KoNameGet("CURTAIN_EAST");
const NameAtom CURTAIN_HCENTER = KoNameGet("CURTAIN_HCENTER");
const NameAtom CURTAIN_LL = KoNameGet("CURTAIN_LL");
const NameAtom CURTAIN_LR = KoNameGet("CURTAIN_LR");
const NameAtom CURTAIN_NORTH = KoNameGet("CURTAIN_NORTH");
const NameAtom CURTAIN_SOUTH = KoNameGet("CURTAIN_SOUTH");
const NameAtom CURTAIN_UL = KoNameGet("CURTAIN_UL");
const NameAtom CURTAIN_UR = KoNameGet("CURTAIN_UR");
const NameAtom CURTAIN_VCENTER = KoNameGet("CURTAIN_VCENTER");
const NameAtom CURTAIN_WEST = KoNameGet("CURTAIN_WEST");
const NameAtom CUTTOCOLOR = KoNameGet("CUTTOCOLOR");
const NameAtom DURATION = KoNameGet("DURATION");
const NameAtom ENDPOINT = KoNameGet("ENDPOINT");
const NameAtom ENTER = KoNameGet("ENTER");
const NameAtom ESC = KoNameGet("ESC");
const NameAtom EXACT = KoNameGet("EXACT");
const NameAtom FG_BLUE = KoNameGet("FG_BLUE");
const NameAtom FG_GREEN = KoNameGet("FG_GREEN");
const NameAtom FG_RED = KoNameGet("FG_RED");
const NameAtom FOCUS = KoNameGet("FOCUS");
const NameAtom FONT = KoNameGet("FONT");
const NameAtom FROMBLACKTOMONO = KoNameGet("FROMBLACKTOMONO");
const NameAtom FROMCOLORTOMONO = KoNameGet("FROMCOLORTOMONO");
const NameAtom FROMMONOTOBLACK = KoNameGet("FROMMONOTOBLACK");
const NameAtom FROMMONOTOCOLOR = KoNameGet("FROMMONOTOCOLOR");
const NameAtom FXCOUNT = KoNameGet("FXCOUNT");
const NameAtom GET = KoNameGet("GET");
const NameAtom HILITE_FRAME = KoNameGet("HILITE_FRAME");
const NameAtom HSVCONTROL = KoNameGet("HSVCONTROL");
const NameAtom HUE = KoNameGet("HUE");
const NameAtom INTERACTIVEALL = KoNameGet("INTERACTIVEALL");
const NameAtom KIND = KoNameGet("KIND");
const NameAtom LEFT = KoNameGet("LEFT");
const NameAtom LINEHEIGHT = KoNameGet("LINEHEIGHT");
const NameAtom LINEWIDTH = KoNameGet("LINEWIDTH");
const NameAtom LOOPCOUNT = KoNameGet("LOOPCOUNT");
const NameAtom LOSTFOCUS = KoNameGet("LOSTFOCUS");
const NameAtom MENUSTATE = KoNameGet("MENUSTATE");
const NameAtom MIDDLE = KoNameGet("MIDDLE");
const NameAtom NOTE = KoNameGet("NOTE");
const NameAtom PALANIMATION = KoNameGet("PALANIMATION");
const NameAtom PAUSE = KoNameGet("PAUSE");
const NameAtom PAUSED = KoNameGet("PAUSED");
const NameAtom PUSH_EAST = KoNameGet("PUSH_EAST");
const NameAtom PUSH_NORTH = KoNameGet("PUSH_NORTH");
const NameAtom PUSH_SOUTH = KoNameGet("PUSH_SOUTH");
const NameAtom PUSH_WEST = KoNameGet("PUSH_WEST");
const NameAtom RELATIVE = KoNameGet("RELATIVE");
const NameAtom RESET = KoNameGet("RESET");
const NameAtom RESETORIGIN = KoNameGet("RESETORIGIN");
const NameAtom RIGHT = KoNameGet("RIGHT");
const NameAtom SATURATION = KoNameGet("SATURATION");
const NameAtom SCENENAME = KoNameGet("SCENENAME");
const NameAtom SLIDE_EAST = KoNameGet("SLIDE_EAST");
const NameAtom SLIDE_LL = KoNameGet("SLIDE_LL");
const NameAtom SLIDE_LR = KoNameGet("SLIDE_LR");
const NameAtom SLIDE_NORTH = KoNameGet("SLIDE_NORTH");
const NameAtom SLIDE_SOUTH = KoNameGet("SLIDE_SOUTH");
const NameAtom SLIDE_UL = KoNameGet("SLIDE_UL");
const NameAtom SLIDE_UR = KoNameGet("SLIDE_UR");
const NameAtom SLIDE_WEST = KoNameGet("SLIDE_WEST");
const NameAtom SOUNDASYNC = KoNameGet("SOUNDASYNC");
const NameAtom SPRITENAME = KoNameGet("SPRITENAME");
const NameAtom SP_COLLISION = KoNameGet("SP_COLLISION");
const NameAtom SP_GENERAL = KoNameGet("SP_GENERAL");
const NameAtom TAB = KoNameGet("TAB");
const NameAtom TITLETEXT = KoNameGet("TITLETEXT");
const NameAtom TOTAL = KoNameGet("TOTAL");
const NameAtom TRANSITION = KoNameGet("TRANSITION");
const NameAtom TRANSITIONRATE = KoNameGet("TRANSITIONRATE");
const NameAtom VALUE_DUPLICATE = KoNameGet("VALUE");
const NameAtom VELOCITY = KoNameGet("VELOCITY");
const NameAtom VOLUME = KoNameGet("VOLUME");
const NameAtom WAITREFRESH = KoNameGet("WAITREFRESH");
const NameAtom WHERE = KoNameGet("WHERE");
const NameAtom WINDOW = KoNameGet("WINDOW");
const NameAtom WORLD = KoNameGet("WORLD");
// Range and file keys (7)
const NameAtom RANGE = KoNameGet("RANGE");
const NameAtom XFILE = KoNameGet("XFILE");
const NameAtom IXFILE = KoNameGet("IXFILE");
const NameAtom BUTTONS = KoNameGet("BUTTONS");
const NameAtom PERIOD = KoNameGet("PERIOD");
const NameAtom THRESHOLD = KoNameGet("THRESHOLD");
const NameAtom DIRECTION = KoNameGet("DIRECTION");
// Rendering keys (10)
const NameAtom RENDER = KoNameGet("RENDER");
const NameAtom FLAT = KoNameGet("FLAT");
const NameAtom GOURAUD = KoNameGet("GOURAUD");
const NameAtom PHONG = KoNameGet("PHONG");
const NameAtom POINTCLOUD = KoNameGet("POINTCLOUD");
const NameAtom FLATUNLIT = KoNameGet("FLATUNLIT");
const NameAtom WIREFRAME = KoNameGet("WIREFRAME");
const NameAtom AMBIENT = KoNameGet("AMBIENT");
const NameAtom DIRECTIONAL = KoNameGet("DIRECTIONAL");
const NameAtom POINTLIGHT = KoNameGet("POINTLIGHT");

const Keyword kKeywords[kKeywordCount] = {
    {"DATADICT", &DATADICT},
    {"BUTTON", &BUTTON},
    {"CAMERA", &CAMERA},
    {"DECAL", &DECAL},
    {"EDIT", &EDIT},
    {"GRID", &GRID},
    {"LIGHT", &LIGHT},
    {"MATTE", &MATTE},
    {"NORMAL", &NORMAL},
    {"OCTANT", &OCTANT},
    {"PALETTE", &PALETTE},
    {"QTVIDEO", &QTVIDEO},
    {"S3D", &S3D},
    {"SPOT", &SPOT},
    {"TILE", &TILE},
    {"VIDEO", &VIDEO},
    {"AppPort", &AppPort},
    {"VellumPort", &VellumPort},
    {"ForkPort", &ForkPort},
    {"JoyPort", &JoyPort},
    {"KeyboardPort", &KeyboardPort},
    {"LogPort", &LogPort},
    {"MCIPort", &MCIPort},
    {"MIDIPort", &MIDIPort},
    {"PlayPort", &PlayPort},
    {"RegionalPort", &RegionalPort},
    {"ReleasePort", &ReleasePort},
    {"ResPort", &ResPort},
    {"RKPORT", &RKPORT},
    {"SocketPort", &SocketPort},
    {"SoundPort", &SoundPort},
    {"SpeechPort", &SpeechPort},
    {"TimerPortSeconds", &TimerPortSeconds},
    {"TimerPortTick", &TimerPortTick},
    {"ACTIVE", &ACTIVE},
    {"ALTKEY", &ALTKEY},
    {"ANGLE", &ANGLE},
    {"BACKWARD", &BACKWARD},
    {"BESTFIT", &BESTFIT},
    {"BKBLUE", &BKBLUE},
    {"BKGREEN", &BKGREEN},
    {"BKRED", &BKRED},
    {"BKTRANSPARENT", &BKTRANSPARENT},
    {"CHANGECONTEXT", &CHANGECONTEXT},
    {"CHANGEDIRECTION", &CHANGEDIRECTION},
    {"CHECKABLE", &CHECKABLE},
    {"CHECKED", &CHECKED},
    {"CNAME", &CNAME},
    {"COLUMN", &COLUMN},
    {"COLLIDABLE", &COLLIDABLE},
    {"COLORCYCLE", &COLORCYCLE},
    {"CONSTRAINED", &CONSTRAINED},
    {"CONTENT", &CONTENT},
    {"CONTEXTID", &CONTEXTID},
    {"CTLKEY", &CTLKEY},
    {"CURSORARROW", &CURSORARROW},
    {"CURSORCROSS", &CURSORCROSS},
    {"CURSORIBEAM", &CURSORIBEAM},
    {"CURSORWAIT", &CURSORWAIT},
    {"CURSORNULL", &CURSORNULL},
    {"DEFDIR", &DEFDIR},
    {"DEFEXT", &DEFEXT},
    {"DEFFILE", &DEFFILE},
    {"DEFFILTER", &DEFFILTER},
    {"DELTASPEED", &DELTASPEED},
    {"DESTPORT", &DESTPORT},
    {"DISTANCE", &DISTANCE},
    {"down", &down},
    {"DRAGGABLE", &DRAGGABLE},
    {"DX", &DX},
    {"DY", &DY},
    {"DZ", &DZ},
    {"ENABLED", &ENABLED},
    {"ENTRY", &ENTRY},
    {"FADIN", &FADIN},
    {"FADOUT", &FADOUT},
    {"FITTOPAGE", &FITTOPAGE},
    {"FONTBOLD", &FONTBOLD},
    {"FONTITALIC", &FONTITALIC},
    {"FONTNAME", &FONTNAME},
    {"FONTPLAIN", &FONTPLAIN},
    {"FONTSIZE", &FONTSIZE},
    {"FONTUNDERLINE", &FONTUNDERLINE},
    {"FORCEDUPDATE", &FORCEDUPDATE},
    {"FORWARD", &FORWARD},
    {"FRAMEACCURATE", &FRAMEACCURATE},
    {"FREEZE", &FREEZE},
    {"FX", &FX},
    {"GETLENGTH", &GETLENGTH},
    {"HEIGHT", &HEIGHT},
    {"ID", &ID},
    {"INAME", &INAME},
    {"INDEX", &INDEX},
    {"INTERACTIVE", &INTERACTIVE},
    {"JOBNAME", &JOBNAME},
    {"KEY", &KEY},
    {"LANDSCAPE", &LANDSCAPE},
    {"LENGTH", &LENGTH},
    {"LOCATION", &LOCATION},
    {"MESSAGE", &MESSAGE},
    {"NAME", &NAME},
    {"NEAREST", &NEAREST},
    {"NUMOFCOPIES", &NUMOFCOPIES},
    {"PANE1", &PANE1},
    {"PANE2", &PANE2},
    {"PANE3", &PANE3},
    {"PANE4", &PANE4},
    {"PANE5", &PANE5},
    {"PANE6", &PANE6},
    {"PANE7", &PANE7},
    {"PATH", &PATH},
    {"PORTNAME", &PORTNAME},
    {"PORTRAIT", &PORTRAIT},
    {"PM", &PM},
    {"PMDATA", &PMDATA},
    {"REGION", &REGION},
    {"REPEAT", &REPEAT},
    {"RMOVE", &RMOVE},
    {"ROW", &ROW},
    {"RX1", &RX1},
    {"RX2", &RX2},
    {"RY1", &RY1},
    {"RY2", &RY2},
    {"SCALE", &SCALE},
    {"SCENE", &SCENE},
    {"SCRIPT", &SCRIPT},
    {"SCRIPTFILE", &SCRIPTFILE},
    {"SECTION", &SECTION},
    {"SHADOWRED", &SHADOWRED},
    {"SHADOWGREEN", &SHADOWGREEN},
    {"SHADOWBLUE", &SHADOWBLUE},
    {"SHIFTKEY", &SHIFTKEY},
    {"SPEED", &SPEED},
    {"STATION", &STATION},
    {"STATUS", &STATUS},
    {"STREAMING", &STREAMING},
    {"STRING", &STRING},
    {"SYNC", &SYNC},
    {"TEXT", &TEXT},
    {"TEXTBLUE", &TEXTBLUE},
    {"TEXTCENTER", &TEXTCENTER},
    {"TEXTBOTTOM", &TEXTBOTTOM},
    {"TEXTGREEN", &TEXTGREEN},
    {"TEXTLEFT", &TEXTLEFT},
    {"TEXTRED", &TEXTRED},
    {"TEXTRIGHT", &TEXTRIGHT},
    {"TEXTSINGLELINE", &TEXTSINGLELINE},
    {"TEXTTOP", &TEXTTOP},
    {"TEXTWORDBREAK", &TEXTWORDBREAK},
    {"TEXTVCENTER", &TEXTVCENTER},
    {"TRANSPARENCY", &TRANSPARENCY},
    {"TRANSPARENTTEXT", &TRANSPARENTTEXT},
    {"TRANSBLUE", &TRANSBLUE},
    {"TRANSGREEN", &TRANSGREEN},
    {"TRANSRED", &TRANSRED},
    {"up", &up},
    {"UPDATED", &UPDATED},
    {"USESPEED", &USESPEED},
    {"VECTORMOVE", &VECTORMOVE},
    {"VIEWPORT", &VIEWPORT},
    {"VISIBLE", &VISIBLE},
    {"WIDTH", &WIDTH},
    {"X", &X},
    {"X3", &X3},
    {"Y", &Y},
    {"Y3", &Y3},
    {"Z", &Z},
    {"Z3", &Z3},
    {"USER", &USER},
    {"GAME", &GAME},
    {"TIME", &TIME},
    {"DATE", &DATE},
    {"CAPTION", &CAPTION},
    {"HWND", &HWND},
    {"CLEARBTN", &CLEARBTN},
    {"PRINTBTN", &PRINTBTN},
    {"HELPBTN", &HELPBTN},
    {"SORTBTN", &SORTBTN},
    {"FILTER", &FILTER},
    {"SORT", &SORT},
    {"TOTALS", &TOTALS},
    {"VIEW", &VIEW},
    {"KEY", &KEY_DUPLICATE},
    {"VALUE", &VALUE},
    {"COUNT", &COUNT},
    {"ANIM", &ANIM},
    {"ANIMLOC", &ANIMLOC},
    {"ANIMREPEAT", &ANIMREPEAT},
    {"BACKGROUND", &BACKGROUND},
    {"BEGIN", &BEGIN},
    {"END", &END},
    {"DYNO_BITMAP", &DYNO_BITMAP},
    {"END", &END_DUPLICATE},
    {"FOREGROUND", &FOREGROUND},
    {"FXS", &FXS},
    {"HOME", &HOME},
    {"HOTSPOTS", &HOTSPOTS},
    {"MASK", &MASK},
    {"MATRIX", &MATRIX},
    {"NEWTON", &NEWTON},
    {"RECTLIST", &RECTLIST},
    {"RefCount", &RefCount},
    {"SOUND", &SOUND},
    {"SOUNDCHANNEL", &SOUNDCHANNEL},
    {"SOUNDREPEAT", &SOUNDREPEAT},
    {"SOUNDPRIORITY", &SOUNDPRIORITY},
    {"TYPE", &TYPE},
    {"VECTOR", &VECTOR},
    {"VECTORED", &VECTORED},
    {"VERSION", &VERSION},
    {"ABOVE", &ABOVE},
    {"ACTION", &ACTION},
    {"ALLSOUNDS", &ALLSOUNDS},
    {"ALLSPRITES", &ALLSPRITES},
    {"AOK", &AOK},
    {"APPNAME", &APPNAME},
    {"ASCII", &ASCII},
    {"BELOW", &BELOW},
    {"BG_BLUE", &BG_BLUE},
    {"BG_GREEN", &BG_GREEN},
    {"BG_RED", &BG_RED},
    {"CHANNEL", &CHANNEL},
    {"CURSOR", &CURSOR},
    {"CURTAIN_CENTER", &CURTAIN_CENTER},
    {"CURTAIN_EAST", &CURTAIN_EAST},
    {"CURTAIN_HCENTER", &CURTAIN_HCENTER},
    {"CURTAIN_LL", &CURTAIN_LL},
    {"CURTAIN_LR", &CURTAIN_LR},
    {"CURTAIN_NORTH", &CURTAIN_NORTH},
    {"CURTAIN_SOUTH", &CURTAIN_SOUTH},
    {"CURTAIN_UL", &CURTAIN_UL},
    {"CURTAIN_UR", &CURTAIN_UR},
    {"CURTAIN_VCENTER", &CURTAIN_VCENTER},
    {"CURTAIN_WEST", &CURTAIN_WEST},
    {"CUTTOCOLOR", &CUTTOCOLOR},
    {"DURATION", &DURATION},
    {"ENDPOINT", &ENDPOINT},
    {"ENTER", &ENTER},
    {"ESC", &ESC},
    {"EXACT", &EXACT},
    {"FG_BLUE", &FG_BLUE},
    {"FG_GREEN", &FG_GREEN},
    {"FG_RED", &FG_RED},
    {"FOCUS", &FOCUS},
    {"FONT", &FONT},
    {"FROMBLACKTOMONO", &FROMBLACKTOMONO},
    {"FROMCOLORTOMONO", &FROMCOLORTOMONO},
    {"FROMMONOTOBLACK", &FROMMONOTOBLACK},
    {"FROMMONOTOCOLOR", &FROMMONOTOCOLOR},
    {"FXCOUNT", &FXCOUNT},
    {"GET", &GET},
    {"HILITE_FRAME", &HILITE_FRAME},
    {"HSVCONTROL", &HSVCONTROL},
    {"HUE", &HUE},
    {"INTERACTIVEALL", &INTERACTIVEALL},
    {"KIND", &KIND},
    {"LEFT", &LEFT},
    {"LINEHEIGHT", &LINEHEIGHT},
    {"LINEWIDTH", &LINEWIDTH},
    {"LOOPCOUNT", &LOOPCOUNT},
    {"LOSTFOCUS", &LOSTFOCUS},
    {"MENUSTATE", &MENUSTATE},
    {"MIDDLE", &MIDDLE},
    {"NOTE", &NOTE},
    {"PALANIMATION", &PALANIMATION},
    {"PAUSE", &PAUSE},
    {"PAUSED", &PAUSED},
    {"PUSH_EAST", &PUSH_EAST},
    {"PUSH_NORTH", &PUSH_NORTH},
    {"PUSH_SOUTH", &PUSH_SOUTH},
    {"PUSH_WEST", &PUSH_WEST},
    {"RELATIVE", &RELATIVE},
    {"RESET", &RESET},
    {"RESETORIGIN", &RESETORIGIN},
    {"RIGHT", &RIGHT},
    {"SATURATION", &SATURATION},
    {"SCENENAME", &SCENENAME},
    {"SLIDE_EAST", &SLIDE_EAST},
    {"SLIDE_LL", &SLIDE_LL},
    {"SLIDE_LR", &SLIDE_LR},
    {"SLIDE_NORTH", &SLIDE_NORTH},
    {"SLIDE_SOUTH", &SLIDE_SOUTH},
    {"SLIDE_UL", &SLIDE_UL},
    {"SLIDE_UR", &SLIDE_UR},
    {"SLIDE_WEST", &SLIDE_WEST},
    {"SOUNDASYNC", &SOUNDASYNC},
    {"SPRITENAME", &SPRITENAME},
    {"SP_COLLISION", &SP_COLLISION},
    {"SP_GENERAL", &SP_GENERAL},
    {"TAB", &TAB},
    {"TITLETEXT", &TITLETEXT},
    {"TOTAL", &TOTAL},
    {"TRANSITION", &TRANSITION},
    {"TRANSITIONRATE", &TRANSITIONRATE},
    {"VALUE", &VALUE_DUPLICATE},
    {"VELOCITY", &VELOCITY},
    {"VOLUME", &VOLUME},
    {"WAITREFRESH", &WAITREFRESH},
    {"WHERE", &WHERE},
    {"WINDOW", &WINDOW},
    {"WORLD", &WORLD},
    {"RANGE", &RANGE},
    {"XFILE", &XFILE},
    {"IXFILE", &IXFILE},
    {"BUTTONS", &BUTTONS},
    {"PERIOD", &PERIOD},
    {"THRESHOLD", &THRESHOLD},
    {"DIRECTION", &DIRECTION},
    {"RENDER", &RENDER},
    {"FLAT", &FLAT},
    {"GOURAUD", &GOURAUD},
    {"PHONG", &PHONG},
    {"POINTCLOUD", &POINTCLOUD},
    {"FLATUNLIT", &FLATUNLIT},
    {"WIREFRAME", &WIREFRAME},
    {"AMBIENT", &AMBIENT},
    {"DIRECTIONAL", &DIRECTIONAL},
    {"POINTLIGHT", &POINTLIGHT},
};

}  // namespace hostkey
