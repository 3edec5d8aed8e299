/* The boundary between the host (the driver's core user-interface module) and the product
 * plug-in QMProdUi: the context record that the host passes to every user-interface export,
 * the host's callback table, the rendering callbacks of the print-time exports, and the
 * exports themselves.
 *
 * Ownership: the host owns the context record, its heap and the document settings. Every text
 * that a callback returns is a copy allocated from the context's heap, which the plug-in frees
 * (HeapFree on Windows, free() elsewhere). Texts are UTF-16, zero-terminated. The plug-in owns
 * the context's product-state slot from ProdInit to ProdCleanup. No export lets a failure
 * escape: each reports it through its result. */
#ifndef QMPRODUI_H
#define QMPRODUI_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
typedef char16_t QMWCHAR;
#else
#include <uchar.h>
typedef char16_t QMWCHAR;
#endif

#if defined(_WIN32)
#define QMPRODUI_CALL __cdecl
#else
#define QMPRODUI_CALL
#endif

#if defined(QMPRODUI_BUILDING)
#if defined(_WIN32)
#define QMPRODUI_EXPORT __declspec(dllexport)
#else
#define QMPRODUI_EXPORT __attribute__((visibility("default")))
#endif
#else
#define QMPRODUI_EXPORT
#endif

/* Flags of the context record. */
enum {
  QMCTX_FLAG_SAVED_SETTINGS = 1,    /* with QMCTX_FLAG_PRINTER_REACHABLE: show the saved-settings control */
  QMCTX_FLAG_APPLIES_SETTINGS = 4,  /* set with QMCTX_FLAG_INTERACTIVE on pages that apply settings */
  QMCTX_FLAG_INTERACTIVE = 8,       /* interactive property pages */
  QMCTX_FLAG_PRINTER_REACHABLE = 16 /* the printer counts as reachable without opening it by name */
};

/* Forms of a feature's setting (get feature, default value). */
enum { QMFORM_TEXT = 0, QMFORM_OPTION_KEYWORD = 1 };

typedef struct QMCONTEXT QMCONTEXT;

/* The host's callback table, in slot order. The plug-in never calls slot 0. A slot the host
 * does not offer is null. */
typedef struct QMHOSTCALLBACKS {
  void* reserved0;
  /* 1 */ void(QMPRODUI_CALL* setFeature)(QMCONTEXT* ctx, const QMWCHAR* key, const QMWCHAR* value, uint32_t flags);
  /* 2 */ QMWCHAR*(QMPRODUI_CALL* getFeature)(QMCONTEXT* ctx, const QMWCHAR* key, uint32_t form);
  /* 3 */ uint32_t(QMPRODUI_CALL* featureState)(QMCONTEXT* ctx, const QMWCHAR* key);
  /* 4 */ uint32_t(QMPRODUI_CALL* optionState)(QMCONTEXT* ctx, const QMWCHAR* key, const QMWCHAR* option);
  /* 5 */ QMWCHAR*(QMPRODUI_CALL* defaultValue)(QMCONTEXT* ctx, const QMWCHAR* key, uint32_t form);
  /* 6 */ QMWCHAR*(QMPRODUI_CALL* featureText)(QMCONTEXT* ctx, const QMWCHAR* key);
  /* 7 */ QMWCHAR*(QMPRODUI_CALL* displayText)(QMCONTEXT* ctx, const QMWCHAR* key);
  /* 8 */ QMWCHAR*(QMPRODUI_CALL* optionText)(QMCONTEXT* ctx, const QMWCHAR* key, const QMWCHAR* option);
  /* 9 */ QMWCHAR*(QMPRODUI_CALL* optionNameByOrdinal)(QMCONTEXT* ctx, const QMWCHAR* key, uint32_t ordinal);
  /* 10 */ QMWCHAR*(QMPRODUI_CALL* requestInformation)(QMCONTEXT* ctx, const QMWCHAR* request);
  /* 11 */ QMWCHAR*(QMPRODUI_CALL* loadString)(QMCONTEXT* ctx, uint32_t id, uint32_t zero);
  /* 12 */ void(QMPRODUI_CALL* activateControl)(QMCONTEXT* ctx, const QMWCHAR* control, intptr_t argument);
  /* 13 */ void(QMPRODUI_CALL* namedSettingsAction)(QMCONTEXT* ctx, const QMWCHAR* action, void* window);
  /* 14 */ void(QMPRODUI_CALL* returnToFeature)(QMCONTEXT* ctx, const QMWCHAR* key);
  /* 15 */ void(QMPRODUI_CALL* pipeReply)(QMCONTEXT* ctx, const QMWCHAR* reply, const QMWCHAR* value);
  /* 16 to 20: page handlers and dialogs */
  void* slot16;
  void* slot17;
  void* slot18;
  void* slot19;
  void* slot20;
  /* 21: writes at most size characters with the terminator; nonzero when read */
  int32_t(QMPRODUI_CALL* printerString)(void* printer, const QMWCHAR* key, QMWCHAR* buffer, uint32_t size);
  /* 22 */ int32_t(QMPRODUI_CALL* bidiSwitch)(void* printer, const QMWCHAR* key);
  /* 23: the driver configuration file's path; nonzero when a path was written */
  int32_t(QMPRODUI_CALL* configurationFile)(void* printer, QMWCHAR* buffer, uint32_t size);
  /* 24 */ void*(QMPRODUI_CALL* loadPicture)(void* iconModule, uint32_t type, const QMWCHAR* path);
  /* 25: the storage area of a byte-block feature; result: its capacity in bytes */
  uint32_t(QMPRODUI_CALL* byteBlockStorage)(QMCONTEXT* ctx, const QMWCHAR* key, uint8_t** area);
  /* 26: 1 before and 0 after a series of sets */
  void(QMPRODUI_CALL* batch)(QMCONTEXT* ctx, int32_t begin);
  /* 27 */ int32_t(QMPRODUI_CALL* optionAvailable)(QMCONTEXT* ctx, const QMWCHAR* key, const QMWCHAR* option);
  /* 28 */ int32_t(QMPRODUI_CALL* hasFeature)(QMCONTEXT* ctx, const QMWCHAR* key);
  /* 29: the area of a byte-block feature's current value; result: its size in bytes */
  uint32_t(QMPRODUI_CALL* byteBlockCurrent)(QMCONTEXT* ctx, const QMWCHAR* key, uint8_t** area);
  void* slot30;
  void* slot31;
} QMHOSTCALLBACKS;

/* The context record, owned by the host. */
struct QMCONTEXT {
  void* heap;           /* the heap of every text exchanged (a Win32 heap; unused elsewhere) */
  void* printer;        /* the printer handle (see QMPRINTER on systems without the Windows spooler) */
  uint32_t flags;       /* QMCTX_FLAG_* */
  void* ownerWindow;    /* owner window of the current page or dialog */
  uint32_t dialogId;    /* resource number of the current dialog */
  void* resourceModule; /* main resource module */
  void* resourceModule2;
  void* iconModule;
  void* productState; /* owned by the plug-in from ProdInit to ProdCleanup */
  const QMHOSTCALLBACKS* callbacks;
};

/* On systems without the Windows spooler the printer handle points to this record, which the
 * host fills: the printer's name and its printer-data values. */
typedef struct QMPRINTER {
  const QMWCHAR* name;
  /* Copies the value into data (at most size bytes) and stores its length in needed.
   * Returns 0 when copied, nonzero when the value is absent or does not fit. */
  uint32_t(QMPRODUI_CALL* printerData)(const struct QMPRINTER* printer, const QMWCHAR* valueName, uint8_t* data,
                                       uint32_t size, uint32_t* needed);
  void* hostData;
} QMPRINTER;

/* The record of a feature in the document settings of a job being printed. It belongs to the
 * host and stays valid while the document settings do. */
typedef struct QMFEATURERECORD {
  const QMWCHAR* optionKeyword; /* the feature's option keyword ("OpKeyPreCutTab" ...) */
  int32_t value;                /* its 32-bit value */
} QMFEATURERECORD;

/* The rendering callbacks of the print-time exports (the document event table), in slot order;
 * the first argument is the rendering handle. A slot the host does not offer is null. */
typedef struct QMRENDERCALLBACKS {
  /* 0: writes at most size characters with the terminator; nonzero when read */
  int32_t(QMPRODUI_CALL* getText)(void* render, const QMWCHAR* key, QMWCHAR* buffer, uint32_t size);
  /* 1 */ void(QMPRODUI_CALL* setText)(void* render, const QMWCHAR* key, const QMWCHAR* value);
  /* 2: the driver's private data area for the key; result: its size in bytes (0 when absent).
   * The area belongs to the document settings, which keep what is written into it. */
  uint32_t(QMPRODUI_CALL* dataBlock)(void* render, const QMWCHAR* key, uint8_t** data);
  /* 3: nonzero when read */
  int32_t(QMPRODUI_CALL* getNumber)(void* render, const QMWCHAR* key, int32_t* value);
  /* 4: nonzero when the feature is on */
  int32_t(QMPRODUI_CALL* isOn)(void* render, const QMWCHAR* key);
  /* 5 */ void(QMPRODUI_CALL* setNumber)(void* render, const QMWCHAR* key, int32_t value);
  /* 6: the feature's record (one is 1); null when the driver has no such feature */
  const QMFEATURERECORD*(QMPRODUI_CALL* featureRecord)(void* render, const QMWCHAR* key, int32_t one);
  /* 7: the setting's text written into buffer (returned), or defaultValue */
  const QMWCHAR*(QMPRODUI_CALL* driverSetting)(void* render, const QMWCHAR* key, const QMWCHAR* defaultValue,
                                               QMWCHAR* buffer, uint32_t size);
  /* 8: the device language's name ("PJL" ...) with the terminator; nonzero when written */
  int32_t(QMPRODUI_CALL* deviceLanguage)(void* render, QMWCHAR* buffer, uint32_t size);
  /* 9: a record of a 36-byte header (its size, the kind, the payload's length, 24 zero bytes)
   * and the payload, which the host copies into the print stream */
  void(QMPRODUI_CALL* addExtraData)(void* render, const void* record);
} QMRENDERCALLBACKS;

/* ---- User-interface exports ---- */

/* 1, or 0 when the product state cannot be allocated. */
QMPRODUI_EXPORT int32_t QMPRODUI_CALL ProdInit(QMCONTEXT* ctx);
/* 1 */
QMPRODUI_EXPORT int32_t QMPRODUI_CALL ProdStartup(QMCONTEXT* ctx);
/* Ends device status, frees the product state and clears the slot. */
QMPRODUI_EXPORT void QMPRODUI_CALL ProdCleanup(QMCONTEXT* ctx);
/* On a context without product state; leaves it without one. 1 */
QMPRODUI_EXPORT int32_t QMPRODUI_CALL ProdConfigUpdate(QMCONTEXT* ctx);
/* answer holds 260 characters. 0 while device properties are not known; else 1 when answered. */
QMPRODUI_EXPORT int32_t QMPRODUI_CALL ProdGetDevPropSetting(QMCONTEXT* ctx, const QMWCHAR* feature, QMWCHAR* answer);
/* The answer stays valid after the call; null for none. */
QMPRODUI_EXPORT const QMWCHAR* QMPRODUI_CALL Win32QueryReqInfo(QMCONTEXT* ctx, const QMWCHAR* request);
QMPRODUI_EXPORT void QMPRODUI_CALL Win32ProductPipe(QMCONTEXT* ctx, const QMWCHAR* message);
/* 1 to let the host go on, 0 to stop its action. */
QMPRODUI_EXPORT int32_t QMPRODUI_CALL Win32SignalEvent(QMCONTEXT* ctx, const QMWCHAR* event, void* pageWindow,
                                                       uint32_t dialogId);
QMPRODUI_EXPORT void QMPRODUI_CALL Win32FeatureUpdated(QMCONTEXT* ctx, const QMWCHAR* key, const QMWCHAR* value,
                                                       uint32_t controlState);
QMPRODUI_EXPORT void QMPRODUI_CALL Win32FeatureOptUpdated(QMCONTEXT* ctx);
QMPRODUI_EXPORT int32_t QMPRODUI_CALL HavePrivateFeaturesOnPageChanged(QMCONTEXT* ctx, int32_t hostAnswer,
                                                                       void* pageData, uint32_t dialogId, int32_t flag);
QMPRODUI_EXPORT int32_t QMPRODUI_CALL ProcessDynCombo(QMCONTEXT* ctx, int32_t mode, const QMWCHAR* key,
                                                      void* comboData);
QMPRODUI_EXPORT intptr_t QMPRODUI_CALL ProductWinProc(QMCONTEXT* ctx, void* window, uint32_t message, uintptr_t wParam,
                                                      intptr_t lParam);

/* ---- Print-time exports ---- */

QMPRODUI_EXPORT void QMPRODUI_CALL ProdStartDocPost(void* render, void* printer, const QMRENDERCALLBACKS* callbacks,
                                                    uint32_t jobId);
QMPRODUI_EXPORT void QMPRODUI_CALL ProdEndOfDoc(void* render, const QMRENDERCALLBACKS* callbacks);
QMPRODUI_EXPORT void QMPRODUI_CALL ProdQueryExtraRenData(void* render, uintptr_t arg1, uintptr_t arg2, uintptr_t arg3,
                                                         uintptr_t arg4, const QMRENDERCALLBACKS* callbacks);
QMPRODUI_EXPORT void QMPRODUI_CALL ProdValidateDmForPrinting(void* render, const QMRENDERCALLBACKS* callbacks);
QMPRODUI_EXPORT void QMPRODUI_CALL ProdPromptForPerJobData(void* render, const void* jobInformation,
                                                           const QMRENDERCALLBACKS* callbacks);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* QMPRODUI_H */
