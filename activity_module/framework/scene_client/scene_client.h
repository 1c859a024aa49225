#pragma once
// SceneClient: the module's way of acting on what the player sees and hears. Each operation builds one
// host request on the stack and sends or posts it to a host port: scenes and dictionaries (AppPort),
// sprites, effects and sounds (the scene's port), music and volumes (SoundPort, MIDIPort). The
// operations come in families by concern, one header and one unit each, on the state they share
// (scene_client_core.h, with the rules for send or post):
//   scene_client_scenes.h   scenes, cursor, pointer (on sprites and moves)
//   scene_client_sprites.h  sprite loading, removal, queries
//   scene_client_motion.h   moves, effects, properties
//   scene_client_sounds.h   sounds and music
//   scene_client_text.h     text sprites and edit fields
//   scene_client_app.h      the application, printing, dates, the host's port and the log, named messages
//   scene_client_readers.h  property-store readers and utilities
// This header puts them together; including it is the way to use the client.
#include "framework/scene_client/scene_client_app.h"
#include "framework/scene_client/scene_client_core.h"
#include "framework/scene_client/scene_client_motion.h"
#include "framework/scene_client/scene_client_readers.h"
#include "framework/scene_client/scene_client_scenes.h"
#include "framework/scene_client/scene_client_sounds.h"
#include "framework/scene_client/scene_client_sprites.h"
#include "framework/scene_client/scene_client_text.h"
#include "wire/edict.h"

class SceneClient final : public SceneClientScenes,
                          public SceneClientSounds,
                          public SceneClientText,
                          public SceneClientApp,
                          public SceneClientReaders {
  public:
    SceneClient() = default;
};

// The one client of the framework and the arcade games, built when the module loads.
extern SceneClient GlobalSceneClient;
