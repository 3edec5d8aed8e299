/* The entry points of the device status library "tbd32.dll" ("libtbd32.so" on Linux) as the
 * plug-in calls them. The library runs a bidirectional session per printer; the plug-in loads it
 * by name from its own folder and looks each entry point up by name. Printer names are UTF-16. */
#ifndef TBD32_H
#define TBD32_H

#include "qmprodui.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Size of the printer's configuration and status blocks, and of the control record. */
enum { TBD_CONFIG_SIZE = 276, TBD_STATUS_SIZE = 64, TBD_CONTROL_SIZE = 24 };

/* Running states answered by TbdCurrentRunningStatus. */
enum { TBD_RUNNING = 3 };

typedef int32_t(QMPRODUI_CALL* TbdStartBidiSessionProc)(const QMWCHAR* printer, const char* address, uint32_t deviceId,
                                                        const char* helpFile, uint32_t flags);
typedef int32_t(QMPRODUI_CALL* TbdEndBidiSessionProc)(const QMWCHAR* printer);
typedef int32_t(QMPRODUI_CALL* TbdOpenStatusWindowProc)(const QMWCHAR* printer, uint32_t options, uint32_t show);
typedef int32_t(QMPRODUI_CALL* TbdOpenStatusWindowWithOptProc)(const QMWCHAR* printer, uint32_t options, uint32_t show,
                                                               uint32_t extra);
typedef int32_t(QMPRODUI_CALL* TbdResetDeviceIPProc)(const QMWCHAR* printer, const char* address);
typedef int32_t(QMPRODUI_CALL* TbdSetCommunityStringsProc)(const QMWCHAR* printer, const char* readCommunity,
                                                           const char* writeCommunity);
typedef int32_t(QMPRODUI_CALL* TbdGetPrinterRegControlExProc)(const QMWCHAR* printer, uint8_t* control);
typedef int32_t(QMPRODUI_CALL* TbdGetPrinterRegConfigProc)(const QMWCHAR* printer, uint8_t* config, int32_t* changed);
typedef int32_t(QMPRODUI_CALL* TbdGetPrinterRegStatusProc)(const QMWCHAR* printer, uint8_t* status, int32_t* changed);
typedef int32_t(QMPRODUI_CALL* TbdGetQuitProc)(const QMWCHAR* printer);
typedef int32_t(QMPRODUI_CALL* TbdResetLastUpdateTimeProc)(const QMWCHAR* printer);
typedef int32_t(QMPRODUI_CALL* TbdGetCustomRegValueProc)(const QMWCHAR* printer, const QMWCHAR* name, uint8_t* data,
                                                         uint32_t size);
typedef int32_t(QMPRODUI_CALL* TbdSetCustomRegValueProc)(const QMWCHAR* printer, const QMWCHAR* name,
                                                         const uint8_t* data, uint32_t size);
typedef int32_t(QMPRODUI_CALL* TbdRegDeleteMeProc)(const QMWCHAR* printer);
typedef uint32_t(QMPRODUI_CALL* TbdDeviceModelCodeProc)(const QMWCHAR* printer);
typedef int32_t(QMPRODUI_CALL* TbdStatusWindowOnProc)(const QMWCHAR* printer);
/* Zero on success; seconds is the time of the last update, in seconds since 1970 (UTC). */
typedef int32_t(QMPRODUI_CALL* TbdGetLastUpdateTimeProc)(const QMWCHAR* printer, uint32_t* seconds);
typedef int32_t(QMPRODUI_CALL* TbdCurrentRunningStatusProc)(const uint8_t* control);
typedef int32_t(QMPRODUI_CALL* TbdCurrentRunningErrorProc)(const uint8_t* control);

#ifdef __cplusplus
}
#endif

#endif /* TBD32_H */
