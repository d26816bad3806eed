// The engine's binary interface: records, function tables and constants, declared in the
// engine's own field and slot order. The 32-bit layouts are pinned below; the simulated
// engine of the development server uses these same declarations.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "build_config.h"

#if defined(_WIN32)
// On Windows the engine's entry points use the __stdcall convention, in which the callee removes
// its own arguments from the stack; a mismatch corrupts the stack on return, so the macro must
// stay on tfnGiveFnptrsToDll. Elsewhere it expands to nothing.
#define ZORV_STDCALL __stdcall
#else
#define ZORV_STDCALL
#endif

using qboolean = int;
using string_t = int;
using byte = unsigned char;
using vec3_t = float[3];

// Declared ahead because globalvars_t, TraceResult and entvars_t hold edict_t pointers, while
// edict_t itself can only be defined after entvars_t, which it embeds by value.
struct edict_t;

// Alert types of AlertMessage.
enum tenAlertType { at_notice = 0, at_console, at_aiconsole, at_warning, at_error, at_logged };

// Print types of ClientPrintf.
enum tenPrintType { print_console = 0, print_center, print_chat };

// Entity flags the program reads or sets: a monster (what the frame loop and the own bots'
// connect put on the program's own bots), a fake client (the engine's mark of a bot).
constexpr int FL_MONSTER = 1 << 5;
constexpr int FL_FAKECLIENT = 1 << 13;
// A single bit, 1 << 26 = 67108864, so it shares entvars_t::flags with the others and is tested
// with a mask rather than compared.
constexpr int FL_SPECTATOR = 1 << 26;
// The engine frees an entity that carries it.
constexpr int FL_KILLME = 1 << 30;

// Message destinations.
constexpr int MSG_BROADCAST = 0;
// Values for the dest argument of pfnMessageBegin, slot 46; they are the engine's own numbers and
// not consecutive, so they cannot be replaced by an enum counted from zero.
constexpr int MSG_PVS = 4;
constexpr int MSG_PAS = 5;
constexpr int MSG_ONE_UNRELIABLE = 8;

// The engine's temporary-entity message and the effects the program sends with it.
constexpr int SVC_TEMPENTITY = 23;
constexpr int TE_TAREXPLOSION = 4;
constexpr int TE_SPARKS = 9;
constexpr int TE_LAVASPLASH = 10;
constexpr int TE_TEXTMESSAGE = 29;

// The field order is binding: any field moved or resized shifts maxClients and pStringBase away
// from the offsets 144 and 152 checked at the end.
struct globalvars_t {
    // Seconds as a float, so resolution coarsens as the value grows: at 65536 seconds the step
    // between adjacent floats is 2^-7, about 0.0078 seconds.
    float time;
    float frametime;
    float force_retouch;
    // mapname and startspot are string_t handles like entvars_t::classname, not pointers to text.
    string_t mapname;
    string_t startspot;
    float deathmatch;
    float coop;
    float teamplay;
    float serverflags;
    float found_secrets;
    // Three 12-byte vectors at offsets 40 to 76, right after the five float flags.
    vec3_t v_forward;
    vec3_t v_up;
    vec3_t v_right;
    // The trace_ fields parallel TraceResult's members under other names; here the three flags are
    // floats, not ints, and the plane distance follows the normal instead of preceding it.
    float trace_allsolid;
    float trace_startsolid;
    float trace_fraction;
    vec3_t trace_endpos;
    vec3_t trace_plane_normal;
    float trace_plane_dist;
    edict_t* trace_ent;
    float trace_inopen;
    float trace_inwater;
    int trace_hitgroup;
    int trace_flags;
    int msg_entity;
    int cdAudioTrack;
    int maxClients;
    int maxEntities;
    // A pointer, like trace_ent before it: with 8-byte pointers trace_ent and every later field
    // move, which is why the byte offsets are only checked for 32-bit targets.
    const char* pStringBase;
    void* pSaveData;
    // Ends the record: 160 + 12 = 172 bytes on 32-bit builds.
    vec3_t vecLandmarkOffset;
};

// Passed by pointer as the last argument of pfnTraceLine, slot 31. On 32-bit builds its parts sum
// to 16 + 4 + 12 + 4 + 12 + 4 + 4 = 56 bytes, the size checked at the end.
struct TraceResult {
    int fAllSolid;
    int fStartSolid;
    int fInOpen;
    int fInWater;
    float flFraction;
    vec3_t vecEndPos;
    float flPlaneDist;
    vec3_t vecPlaneNormal;
    edict_t* pHit;
    int iHitgroup;
};

// Five 4-byte fields on 32-bit builds, 20 bytes in all; next points at another cvar_t, so records
// form a singly linked chain, and pfnCVarRegister, slot 56, takes one by pointer.
struct cvar_t {
    const char* name;
    const char* string;
    int flags;
    float value;
    cvar_t* next;
};

// Embedded by value as edict_t::v. On 32-bit builds it is 676 bytes with flags at 420 and maxspeed
// at 528, so inserting, removing or retyping a field above either breaks those checks.
struct entvars_t {
    // A string_t handle, not text: the weapon handlers turn it into a string through
    // vclEngineGlobals.fptGetString before comparing it with "player".
    string_t classname;
    string_t globalname;
    // The twelve vectors from origin to startpos take 144 bytes, so impacttime starts at 152.
    vec3_t origin;
    vec3_t oldorigin;
    vec3_t velocity;
    vec3_t basevelocity;
    vec3_t clbasevelocity;
    vec3_t movedir;
    vec3_t angles;
    vec3_t avelocity;
    vec3_t punchangle;
    vec3_t v_angle;
    vec3_t endpos;
    vec3_t startpos;
    float impacttime;
    float starttime;
    int fixangle;
    float idealpitch;
    float pitch_speed;
    float ideal_yaw;
    float yaw_speed;
    int modelindex;
    string_t model;
    int viewmodel;
    int weaponmodel;
    vec3_t absmin;
    vec3_t absmax;
    vec3_t mins;
    vec3_t maxs;
    vec3_t size;
    float ltime;
    float nextthink;
    int movetype;
    int solid;
    int skin;
    int body;
    int effects;
    float gravity;
    float friction;
    int light_level;
    int sequence;
    int gaitsequence;
    float frame;
    float animtime;
    float framerate;
    // Four plus two bytes end at 322, so two bytes of padding follow and scale starts at 324, the
    // next 4-byte boundary.
    byte controller[4];
    byte blending[2];
    float scale;
    int rendermode;
    float renderamt;
    vec3_t rendercolor;
    int renderfx;
    // The damage handler counts a player as dead when deadflag is nonzero or health is not at
    // least 1.0: a health of 0.5 fails, and so does NaN, since every comparison with NaN is false.
    float health;
    float frags;
    int weapons;
    float takedamage;
    int deadflag;
    vec3_t view_ofs;
    int button;
    int impulse;
    edict_t* chain;
    // Read as the attacker of a hit bot. It may be null, a freed edict or a non-player such as a
    // grenade, so the hit handler checks free and classname before treating it as a player.
    edict_t* dmg_inflictor;
    edict_t* enemy;
    edict_t* aiment;
    edict_t* owner;
    edict_t* groundentity;
    int spawnflags;
    // groundentity ends at 416 and spawnflags fills 416 to 420, so flags starts at 420, the offset
    // the end checks pin on 32-bit builds.
    int flags;
    int colormap;
    int team;
    float max_health;
    float teleport_time;
    float armortype;
    float armorvalue;
    int waterlevel;
    int watertype;
    string_t target;
    string_t targetname;
    string_t netname;
    string_t message;
    float dmg_take;
    float dmg_save;
    float dmg;
    float dmgtime;
    string_t noise;
    string_t noise1;
    string_t noise2;
    string_t noise3;
    float speed;
    float air_finished;
    float pain_finished;
    float radsuit_finished;
    edict_t* pContainingEntity;
    int playerclass;
    // playerclass fills 524 to 528, so maxspeed starts at 528, as pinned at the end.
    float maxspeed;
    float fov;
    int weaponanim;
    int pushmsec;
    int bInDuck;
    int flTimeStepSound;
    int flSwimTime;
    int flDuckTime;
    int iStepLeft;
    float flFallVelocity;
    int gamestate;
    int oldbuttons;
    int groupinfo;
    // Four each of int, float, vector and edict pointer: 16 + 16 + 48 + 16 bytes bring the record
    // from 580 to 676 on 32-bit builds.
    int iuser1, iuser2, iuser3, iuser4;
    float fuser1, fuser2, fuser3, fuser4;
    vec3_t vuser1, vuser2, vuser3, vuser4;
    edict_t *euser1, *euser2, *euser3, *euser4;
};

struct link_t {
    // Two pointers, 8 bytes on 32-bit builds, the width that edict_t::area adds to the edict
    // header.
    link_t* prev;
    link_t* next;
};

// On 32-bit builds the fields before v sum to 4 + 4 + 8 + 4 + 4 + 96 + 4 + 4 = 128 bytes, and 128
// + 676 = 804 is the whole record, the two values checked at the end.
struct edict_t {
    // Used as a boolean: the hit handler refuses an inflictor whose free is nonzero.
    qboolean free;
    int serialnumber;
    link_t area;
    int headnode;
    int num_leafs;
    // 48 shorts, 96 bytes, most of the 128-byte header.
    short leafnums[48];
    float freetime;
    void* pvPrivateData;
    entvars_t v;
};

// A slot that nobody here calls or hooks: only its position matters.
using tfnOpaqueSlot = void (*)(void);

using tfnServerCommandCallback = void (*)(void);

// Each member is exactly one function pointer, so its position is its slot index, given by the
// trailing number. Entries typed tfnOpaqueSlot cannot be removed: dropping one moves every later
// slot down by one, so every later call would land in its neighbour's function.
struct enginefuncs_t {
    // Both take a non-const char*, so a string literal or const text has to be copied into a
    // writable buffer or cast before the call.
    int (*pfnPrecacheModel)(char* s);                     // 0
    int (*pfnPrecacheSound)(char* s);                     // 1
    tfnOpaqueSlot pfnSetModel;                            // 2
    tfnOpaqueSlot pfnModelIndex;                          // 3
    tfnOpaqueSlot pfnModelFrames;                         // 4
    tfnOpaqueSlot pfnSetSize;                             // 5
    void (*pfnChangeLevel)(char* s1, char* s2);           // 6
    tfnOpaqueSlot pfnGetSpawnParms;                       // 7
    tfnOpaqueSlot pfnSaveSpawnParms;                      // 8
    tfnOpaqueSlot pfnVecToYaw;                            // 9
    void (*pfnVecToAngles)(const float* in, float* out);  // 10
    tfnOpaqueSlot pfnMoveToOrigin;                        // 11
    tfnOpaqueSlot pfnChangeYaw;                           // 12
    tfnOpaqueSlot pfnChangePitch;                         // 13
    edict_t* (*pfnFindEntityByString)(edict_t* startAfter, const char* field,
                                      const char* value);  // 14
    tfnOpaqueSlot pfnGetEntityIllum;                       // 15
    tfnOpaqueSlot pfnFindEntityInSphere;                   // 16
    tfnOpaqueSlot pfnFindClientInPVS;                      // 17
    tfnOpaqueSlot pfnEntitiesInPVS;                        // 18
    void (*pfnMakeVectors)(const float* angles);           // 19
    tfnOpaqueSlot pfnAngleVectors;                         // 20
    tfnOpaqueSlot pfnCreateEntity;                         // 21
    void (*pfnRemoveEntity)(edict_t* e);                   // 22
    tfnOpaqueSlot pfnCreateNamedEntity;                    // 23
    tfnOpaqueSlot pfnMakeStatic;                           // 24
    tfnOpaqueSlot pfnEntIsOnFloor;                         // 25
    tfnOpaqueSlot pfnDropToFloor;                          // 26
    tfnOpaqueSlot pfnWalkMove;                             // 27
    tfnOpaqueSlot pfnSetOrigin;                            // 28
    void (*pfnEmitSound)(edict_t* e, int channel, const char* sample, float volume,
                         float attenuation, int flags, int pitch);  // 29
    tfnOpaqueSlot pfnEmitAmbientSound;                              // 30
    void (*pfnTraceLine)(const float* v1, const float* v2, int noMonsters, edict_t* skip,
                         TraceResult* result);                                     // 31
    tfnOpaqueSlot pfnTraceToss;                                                    // 32
    tfnOpaqueSlot pfnTraceMonsterHull;                                             // 33
    tfnOpaqueSlot pfnTraceHull;                                                    // 34
    tfnOpaqueSlot pfnTraceModel;                                                   // 35
    tfnOpaqueSlot pfnTraceTexture;                                                 // 36
    tfnOpaqueSlot pfnTraceSphere;                                                  // 37
    tfnOpaqueSlot pfnGetAimVector;                                                 // 38
    void (*pfnServerCommand)(char* text);                                          // 39
    tfnOpaqueSlot pfnServerExecute;                                                // 40
    // Variadic, so arguments after the format get only the default promotions: a float arrives as
    // a double and a char or short as an int.
    void (*pfnClientCommand)(edict_t* e, char* format, ...);                       // 41
    tfnOpaqueSlot pfnParticleEffect;                                               // 42
    tfnOpaqueSlot pfnLightStyle;                                                   // 43
    tfnOpaqueSlot pfnDecalIndex;                                                   // 44
    tfnOpaqueSlot pfnPointContents;                                                // 45
    // pfnMessageBegin, pfnMessageEnd and the eight Write slots after them sit together from 46 to
    // 55. The Damage message read by the weapon handlers is described in these units: two bytes, a
    // long and three coords.
    void (*pfnMessageBegin)(int dest, int type, const float* origin, edict_t* e);  // 46
    void (*pfnMessageEnd)(void);                                                   // 47
    void (*pfnWriteByte)(int value);                                               // 48
    void (*pfnWriteChar)(int value);                                               // 49
    void (*pfnWriteShort)(int value);                                              // 50
    void (*pfnWriteLong)(int value);                                               // 51
    void (*pfnWriteAngle)(float value);                                            // 52
    void (*pfnWriteCoord)(float value);                                            // 53
    void (*pfnWriteString)(const char* value);                                     // 54
    void (*pfnWriteEntity)(int value);                                             // 55
    void (*pfnCVarRegister)(cvar_t* var);                                          // 56
    float (*pfnCVarGetFloat)(const char* name);                                    // 57
    const char* (*pfnCVarGetString)(const char* name);                             // 58
    void (*pfnCVarSetFloat)(const char* name, float value);                        // 59
    void (*pfnCVarSetString)(const char* name, const char* value);                 // 60
    // alertType is a plain int: a tenAlertType converts to it implicitly, and nothing in the
    // signature limits the value to the six declared. Like pfnClientCommand, the call is variadic.
    void (*pfnAlertMessage)(int alertType, char* format, ...);                     // 61
    tfnOpaqueSlot pfnEngineFprintf;                                                // 62
    tfnOpaqueSlot pfnPvAllocEntPrivateData;                                        // 63
    tfnOpaqueSlot pfnPvEntPrivateData;                                             // 64
    tfnOpaqueSlot pfnFreeEntPrivateData;                                           // 65
    tfnOpaqueSlot pfnSzFromIndex;                                                  // 66
    tfnOpaqueSlot pfnAllocString;                                                  // 67
    tfnOpaqueSlot pfnGetVarsOfEnt;                                                 // 68
    tfnOpaqueSlot pfnPEntityOfEntOffset;                                           // 69
    tfnOpaqueSlot pfnEntOffsetOfPEntity;                                           // 70
    // These two convert between an edict pointer and its index in opposite directions. The weapon
    // handlers treat only indices 1 to min(max clients, 32) as player records, so index 0 never
    // counts as a player there.
    int (*pfnIndexOfEdict)(const edict_t* e);                                      // 71
    edict_t* (*pfnPEntityOfEntIndex)(int index);                                   // 72
    tfnOpaqueSlot pfnFindEntityByVars;                                             // 73
    tfnOpaqueSlot pfnGetModelPtr;                                                  // 74
    int (*pfnRegUserMsg)(const char* name, int size);                              // 75
    tfnOpaqueSlot pfnAnimationAutomove;                                            // 76
    void (*pfnGetBonePosition)(const edict_t* e, int bone, float* origin,
                               float* angles);                             // 77
    tfnOpaqueSlot pfnFunctionFromName;                                     // 78
    tfnOpaqueSlot pfnNameForFunction;                                      // 79
    void (*pfnClientPrintf)(edict_t* e, int printType, const char* text);  // 80
    void (*pfnServerPrint)(const char* text);                              // 81
    const char* (*pfnCmd_Args)(void);                                      // 82
    const char* (*pfnCmd_Argv)(int index);                                 // 83
    int (*pfnCmd_Argc)(void);                                              // 84
    tfnOpaqueSlot pfnGetAttachment;                                        // 85
    tfnOpaqueSlot pfnCRC32_Init;                                           // 86
    tfnOpaqueSlot pfnCRC32_ProcessBuffer;                                  // 87
    tfnOpaqueSlot pfnCRC32_ProcessByte;                                    // 88
    tfnOpaqueSlot pfnCRC32_Final;                                          // 89
    tfnOpaqueSlot pfnRandomLong;                                           // 90
    float (*pfnRandomFloat)(float low, float high);                        // 91
    tfnOpaqueSlot pfnSetView;                                              // 92
    float (*pfnTime)(void);                                                // 93
    tfnOpaqueSlot pfnCrosshairAngle;                                       // 94
    tfnOpaqueSlot pfnLoadFileForMe;                                        // 95
    tfnOpaqueSlot pfnFreeFile;                                             // 96
    tfnOpaqueSlot pfnEndSection;                                           // 97
    tfnOpaqueSlot pfnCompareFileTime;                                      // 98
    void (*pfnGetGameDir)(char* out);                                      // 99
    tfnOpaqueSlot pfnCvar_RegisterVariable;                                // 100
    tfnOpaqueSlot pfnFadeClientVolume;                                     // 101
    void (*pfnSetClientMaxspeed)(const edict_t* e, float speed);           // 102
    edict_t* (*pfnCreateFakeClient)(const char* name);                     // 103
    // buttons is an unsigned short, and impulse and msec are bytes: a value passed above 255 wraps
    // on conversion, so a msec of 300 arrives as 44.
    void (*pfnRunPlayerMove)(edict_t* e, const float* viewAngles, float forward, float side,
                             float up, unsigned short buttons, byte impulse,
                             byte msec);                // 104
    tfnOpaqueSlot pfnNumberOfEntities;                  // 105
    // pfnGetInfoKeyBuffer returns a non-const char*, which pfnInfoKeyValue takes as its buffer
    // together with a non-const key.
    char* (*pfnGetInfoKeyBuffer)(edict_t* e);           // 106
    char* (*pfnInfoKeyValue)(char* buffer, char* key);  // 107
    tfnOpaqueSlot pfnSetKeyValue;                       // 108
    void (*pfnSetClientKeyValue)(int clientIndex, char* buffer, char* key,
                                 char* value);                                   // 109
    int (*pfnIsMapValid)(char* name);                                            // 110
    tfnOpaqueSlot pfnStaticDecal;                                                // 111
    tfnOpaqueSlot pfnPrecacheGeneric;                                            // 112
    int (*pfnGetPlayerUserId)(edict_t* e);                                       // 113
    tfnOpaqueSlot pfnBuildSoundMsg;                                              // 114
    tfnOpaqueSlot pfnIsDedicatedServer;                                          // 115
    tfnOpaqueSlot pfnCVarGetPointer;                                             // 116
    tfnOpaqueSlot pfnGetPlayerWONId;                                             // 117
    tfnOpaqueSlot pfnInfo_RemoveKey;                                             // 118
    tfnOpaqueSlot pfnGetPhysicsKeyValue;                                         // 119
    tfnOpaqueSlot pfnSetPhysicsKeyValue;                                         // 120
    tfnOpaqueSlot pfnGetPhysicsInfoString;                                       // 121
    tfnOpaqueSlot pfnPrecacheEvent;                                              // 122
    tfnOpaqueSlot pfnPlaybackEvent;                                              // 123
    tfnOpaqueSlot pfnSetFatPVS;                                                  // 124
    tfnOpaqueSlot pfnSetFatPAS;                                                  // 125
    tfnOpaqueSlot pfnCheckVisibility;                                            // 126
    tfnOpaqueSlot pfnDeltaSetField;                                              // 127
    tfnOpaqueSlot pfnDeltaUnsetField;                                            // 128
    tfnOpaqueSlot pfnDeltaAddEncoder;                                            // 129
    tfnOpaqueSlot pfnGetCurrentPlayer;                                           // 130
    tfnOpaqueSlot pfnCanSkipPlayer;                                              // 131
    tfnOpaqueSlot pfnDeltaFindField;                                             // 132
    tfnOpaqueSlot pfnDeltaSetFieldByIndex;                                       // 133
    tfnOpaqueSlot pfnDeltaUnsetFieldByIndex;                                     // 134
    tfnOpaqueSlot pfnSetGroupMask;                                               // 135
    tfnOpaqueSlot pfnCreateInstancedBaseline;                                    // 136
    tfnOpaqueSlot pfnCvar_DirectSet;                                             // 137
    tfnOpaqueSlot pfnForceUnmodified;                                            // 138
    void (*pfnGetPlayerStats)(const edict_t* e, int* ping, int* packetLoss);     // 139
    void (*pfnAddServerCommand)(char* name, tfnServerCommandCallback callback);  // 140
    tfnOpaqueSlot pfnVoice_GetClientListening;                                   // 141
    tfnOpaqueSlot pfnVoice_SetClientListening;                                   // 142
    // Offset 143 × 4 = 572 on 32-bit builds; with its own four bytes the table ends at 576, the
    // size checked at the end.
    const char* (*pfnGetPlayerAuthId)(edict_t* e);                               // 143
};

// The newer engine's table: the classic slots in the same order, then 11 that the library
// copies and never calls.
struct tstNewerEngineFuncs : enginefuncs_t {
    // Slots 144 to 154 come after the base by single inheritance, so the first 144 slots line up
    // with enginefuncs_t and a pointer to this table converts to one to the classic table.
    tfnOpaqueSlot pfnSequenceGet;                       // 144
    tfnOpaqueSlot pfnSequencePickSentence;              // 145
    tfnOpaqueSlot pfnGetFileSize;                       // 146
    tfnOpaqueSlot pfnGetApproxWavePlayLen;              // 147
    tfnOpaqueSlot pfnIsCareerMatch;                     // 148
    tfnOpaqueSlot pfnGetLocalizedStringLength;          // 149
    tfnOpaqueSlot pfnRegisterTutorMessageShown;         // 150
    tfnOpaqueSlot pfnGetTimesTutorMessageShown;         // 151
    tfnOpaqueSlot pfnProcessTutorMessageDecayBuffer;    // 152
    tfnOpaqueSlot pfnConstructTutorMessageDecayBuffer;  // 153
    tfnOpaqueSlot pfnResetTutorMessageDecayData;        // 154
};

// Slots 0 to 143; the newer count is 144 + 11 = 155.
constexpr int cinClassicEngineFuncSlots = 144;
constexpr int cinNewerEngineFuncSlots = 155;
// The slots of the build's engine table, which the library copies.
constexpr int cinEngineFuncSlots =
    cboNewerEngine ? cinNewerEngineFuncSlots : cinClassicEngineFuncSlots;
// The library's copies of the engine table: exactly the build's slots.
using tstEngineFuncs = std::conditional_t<cboNewerEngine, tstNewerEngineFuncs, enginefuncs_t>;

// Entity API of the game library, interface version 140.
constexpr int cinGameApiVersion = 140;
// Slots 0 to 49 of DLL_FUNCTIONS, matching its trailing numbers.
constexpr int cinGameSlots = 50;

// A key and value of a map entity, handed to the game's KeyValue; the game marks the pair
// handled.
struct KeyValueData {
    char* szClassName;
    char* szKeyName;
    char* szValue;
    qboolean fHandled;
};

// Records that the game's table passes by pointer and nothing here reads.
struct SAVERESTOREDATA;
struct TYPEDESCRIPTION;
struct customization_t;
struct playermove_s;
struct clientdata_s;
struct entity_state_s;
struct weapon_data_s;
struct usercmd_s;
struct netadr_s;

// Fifty one-pointer slots, so fptSlots can index it like the engine table. pfnClientConnect at 15,
// pfnStartFrame at 25, pfnGetGameDescription at 28 and pfnAllowLagCompensation at 49 are pinned at
// the end.
struct DLL_FUNCTIONS {
    void (*pfnGameInit)(void);                                         // 0
    int (*pfnSpawn)(edict_t* e);                                       // 1
    void (*pfnThink)(edict_t* e);                                      // 2
    void (*pfnUse)(edict_t* used, edict_t* other);                     // 3
    void (*pfnTouch)(edict_t* touched, edict_t* other);                // 4
    void (*pfnBlocked)(edict_t* blocked, edict_t* other);              // 5
    void (*pfnKeyValue)(edict_t* e, KeyValueData* pair);               // 6
    void (*pfnSave)(edict_t* e, SAVERESTOREDATA* data);                // 7
    int (*pfnRestore)(edict_t* e, SAVERESTOREDATA* data, int global);  // 8
    void (*pfnSetAbsBox)(edict_t* e);                                  // 9
    void (*pfnSaveWriteFields)(SAVERESTOREDATA* data, const char* name, void* base,
                               TYPEDESCRIPTION* fields, int fieldCount);  // 10
    void (*pfnSaveReadFields)(SAVERESTOREDATA* data, const char* name, void* base,
                              TYPEDESCRIPTION* fields, int fieldCount);  // 11
    void (*pfnSaveGlobalState)(SAVERESTOREDATA* data);                   // 12
    void (*pfnRestoreGlobalState)(SAVERESTOREDATA* data);                // 13
    void (*pfnResetGlobalState)(void);                                   // 14
    // As a parameter, char rejectReason[128] decays to char*, so the 128 is not enforced: text
    // written there must fit in 127 characters plus the terminator.
    qboolean (*pfnClientConnect)(edict_t* e, const char* name, const char* address,
                                 char rejectReason[128]);                          // 15
    void (*pfnClientDisconnect)(edict_t* e);                                       // 16
    void (*pfnClientKill)(edict_t* e);                                             // 17
    void (*pfnClientPutInServer)(edict_t* e);                                      // 18
    void (*pfnClientCommand)(edict_t* e);                                          // 19
    void (*pfnClientUserInfoChanged)(edict_t* e, char* infoBuffer);                // 20
    void (*pfnServerActivate)(edict_t* edictList, int edictCount, int clientMax);  // 21
    void (*pfnServerDeactivate)(void);                                             // 22
    void (*pfnPlayerPreThink)(edict_t* e);                                         // 23
    void (*pfnPlayerPostThink)(edict_t* e);                                        // 24
    void (*pfnStartFrame)(void);                                                   // 25
    void (*pfnParmsNewLevel)(void);                                                // 26
    void (*pfnParmsChangeLevel)(void);                                             // 27
    const char* (*pfnGetGameDescription)(void);                                    // 28
    void (*pfnPlayerCustomization)(edict_t* e, customization_t* custom);           // 29
    void (*pfnSpectatorConnect)(edict_t* e);                                       // 30
    void (*pfnSpectatorDisconnect)(edict_t* e);                                    // 31
    void (*pfnSpectatorThink)(edict_t* e);                                         // 32
    void (*pfnSys_Error)(const char* text);                                        // 33
    void (*pfnPM_Move)(playermove_s* move, qboolean server);                       // 34
    void (*pfnPM_Init)(playermove_s* move);                                        // 35
    // Returns a plain char, which is signed on some platforms and unsigned on others, so a value
    // above 127 compares differently across builds.
    char (*pfnPM_FindTextureType)(char* name);                                     // 36
    void (*pfnSetupVisibility)(edict_t* viewEntity, edict_t* client, unsigned char** pvs,
                               unsigned char** pas);  // 37
    void (*pfnUpdateClientData)(const edict_t* e, int sendWeapons,
                                clientdata_s* data);  // 38
    int (*pfnAddToFullPack)(entity_state_s* state, int index, edict_t* e, edict_t* host,
                            int hostFlags, int player, unsigned char* set);  // 39
    void (*pfnCreateBaseline)(int player, int index, entity_state_s* baseline, edict_t* e,
                              int playerModelIndex, float* playerMins,
                              float* playerMaxs);                   // 40
    void (*pfnRegisterEncoders)(void);                              // 41
    int (*pfnGetWeaponData)(edict_t* player, weapon_data_s* info);  // 42
    void (*pfnCmdStart)(const edict_t* player, const usercmd_s* command,
                        unsigned int randomSeed);  // 43
    void (*pfnCmdEnd)(const edict_t* player);      // 44
    int (*pfnConnectionlessPacket)(const netadr_s* from, const char* args, char* response,
                                   int* responseSize);                                   // 45
    int (*pfnGetHullBounds)(int hull, float* mins, float* maxs);                         // 46
    void (*pfnCreateInstancedBaselines)(void);                                           // 47
    int (*pfnInconsistentFile)(const edict_t* player, const char* file, char* message);  // 48
    int (*pfnAllowLagCompensation)(void);                                                // 49
};

// New-functions table, interface version 1; passed through untouched.
struct NEW_DLL_FUNCTIONS {
    // Five one-pointer slots. tfnGetNewDLLFunctions passes the interface version through a
    // pointer, while tfnGetEntityAPI takes it by value.
    void (*pfnOnFreeEntPrivateData)(edict_t* e);
    void (*pfnGameShutdown)(void);
    int (*pfnShouldCollide)(edict_t* touched, edict_t* other);
    void (*pfnCvarValue)(const edict_t* e, const char* value);
    void (*pfnCvarValue2)(const edict_t* e, int requestId, const char* name, const char* value);
};

// Entry points of a game library and of this one.
using tfnGiveFnptrsToDll = void(ZORV_STDCALL*)(enginefuncs_t* engine, globalvars_t* globals);
using tfnGetEntityAPI = int (*)(DLL_FUNCTIONS* table, int interfaceVersion);
using tfnGetNewDLLFunctions = int (*)(NEW_DLL_FUNCTIONS* table, int* interfaceVersion);
using tfnServerGetBlendingInterface = int (*)(int version, void** blendingInterface,
                                              void* studioApi, void* rotationMatrix,
                                              void* boneTransform);
using tfnEntityClass = void (*)(entvars_t* vars);

// Tables are plain arrays of function pointers; these views index them by slot.
using tfnAnySlot = void (*)(void);
// Indexing works because each table holds only function pointers without padding, as the size
// checks below show; fptSlots(table)[46] then reaches pfnMessageBegin and [81] reaches
// pfnServerPrint.
inline tfnAnySlot* fptSlots(enginefuncs_t& table) {
    return reinterpret_cast<tfnAnySlot*>(&table);
}
// The same view for the game table: fptSlots(table)[25] reaches pfnStartFrame.
inline tfnAnySlot* fptSlots(DLL_FUNCTIONS& table) {
    return reinterpret_cast<tfnAnySlot*>(&table);
}

// A slot added, dropped or widened fails here at compile time, instead of shifting later calls
// onto the wrong engine function at run time.
static_assert(sizeof(enginefuncs_t) == cinClassicEngineFuncSlots * sizeof(void*));
static_assert(sizeof(tstNewerEngineFuncs) == cinNewerEngineFuncSlots * sizeof(void*));
// Holds for either value of cboNewerEngine, since tstEngineFuncs and cinEngineFuncSlots pick the
// same branch.
static_assert(sizeof(tstEngineFuncs) == cinEngineFuncSlots * sizeof(void*));
static_assert(sizeof(DLL_FUNCTIONS) == cinGameSlots * sizeof(void*));
static_assert(sizeof(NEW_DLL_FUNCTIONS) == 5 * sizeof(void*));
// Size checks miss two slots swapped in place; these offsets catch a swap or shift that crosses
// one of the four slots named.
static_assert(offsetof(enginefuncs_t, pfnGetPlayerAuthId) == 143 * sizeof(void*));
static_assert(offsetof(enginefuncs_t, pfnRunPlayerMove) == 104 * sizeof(void*));
static_assert(offsetof(enginefuncs_t, pfnAlertMessage) == 61 * sizeof(void*));
static_assert(offsetof(enginefuncs_t, pfnServerPrint) == 81 * sizeof(void*));
// On 32-bit builds pfnStartFrame lies at 25 × 4 = 100 bytes.
static_assert(offsetof(DLL_FUNCTIONS, pfnStartFrame) == 25 * sizeof(void*));
static_assert(offsetof(DLL_FUNCTIONS, pfnClientConnect) == 15 * sizeof(void*));
static_assert(offsetof(DLL_FUNCTIONS, pfnGetGameDescription) == 28 * sizeof(void*));
static_assert(offsetof(DLL_FUNCTIONS, pfnAllowLagCompensation) == 49 * sizeof(void*));
// No padding separates the three pointers from the int that follows, so fHandled is at 12 bytes on
// 32-bit builds and 24 on 64-bit.
static_assert(offsetof(KeyValueData, fHandled) == 3 * sizeof(void*));

// The engine's own 32-bit layouts.
#if defined(__i386__) || defined(_M_IX86)
static_assert(sizeof(entvars_t) == 676);
// These offsets are the sums traced through entvars_t above, counting the two padding bytes after
// blending.
static_assert(offsetof(entvars_t, flags) == 420);
static_assert(offsetof(entvars_t, maxspeed) == 528);
static_assert(sizeof(edict_t) == 804);
static_assert(offsetof(edict_t, v) == 128);
static_assert(sizeof(globalvars_t) == 172);
// 144 × 4 = 576 and 155 × 4 = 620: the slot counts restated in bytes.
static_assert(sizeof(enginefuncs_t) == 576);
static_assert(sizeof(tstNewerEngineFuncs) == 620);
// From time on, 12 + 8 + 20 + 36 + 12 + 12 + 12 + 4 × 6 reach 136 for msg_entity; cdAudioTrack
// then puts maxClients at 144, and maxEntities puts pStringBase at 152.
static_assert(offsetof(globalvars_t, maxClients) == 144);
static_assert(offsetof(globalvars_t, pStringBase) == 152);
static_assert(sizeof(TraceResult) == 56);
static_assert(sizeof(cvar_t) == 20);
#endif
