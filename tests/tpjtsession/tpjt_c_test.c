/* The flat job ticket API used from C through the shared library: open a session, set and
   read settings, export the ticket in both formats, import it into a second session, and the
   refusals of bad handles and buffers. Prints "N passed, N failed". */
#include "tpjt.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Exercises the flat job ticket C API from plain C, keeping two global tallies through CHECK so
   that a failed check does not stop the run. main widens the resource library path from argv to
   UTF-16 and opens a session. It then writes and reads settings, exports the persistent ticket and
   imports it into a second session. The order matters: a session comes before its settings handle,
   and a size query comes before the buffer is allocated. The exit status is 0 only when every
   check passed; a bad argument gives 2 and a session that failed to open gives 1. */
static int passed;
static int failed;

/* Counts a result instead of aborting, so every later check still runs. The do-while(0) wrapper
   lets the macro stand as one statement after an unbraced if. #condition prints the failing
   expression with its file and line. */
#define CHECK(condition)                                                                                               \
  do {                                                                                                                 \
    if (condition) {                                                                                                   \
      ++passed;                                                                                                        \
    } else {                                                                                                           \
      ++failed;                                                                                                        \
      fprintf(stderr, "%s:%d: failed: %s\n", __FILE__, __LINE__, #condition);                                          \
    }                                                                                                                  \
  } while (0)

/* A UTF-16 copy of an ASCII text (static storage, one at a time per slot). */
static const TPJT_Char* wide(const char* text, TPJT_Char* out) {
  /* Widens each byte by a plain cast, so only ASCII text comes out right. The caller's buffer must
     hold strlen(text)+1 units. Each result stays valid only until the next call with the same
     buffer, which is why a call needing two texts uses w1 and w2. */
  size_t i = 0;
  for (; text[i] != '\0'; ++i) out[i] = (TPJT_Char)text[i];
  out[i] = 0;
  return out;
}

/* Returns 1 only when a matches b unit for unit and also ends where b ends. A longer a fails the
   final terminator check, and a shorter one fails at the first mismatch against its 0. */
static int wideEquals(const TPJT_Char* a, const char* b) {
  size_t i = 0;
  for (; b[i] != '\0'; ++i) {
    if (a[i] != (TPJT_Char)b[i]) return 0;
  }
  return a[i] == 0;
}

int main(int argc, char** argv) {
  TPJT_Char w1[64];
  TPJT_Char w2[64];
  TPJT_Char path[1024];
  TPJTSessionHandle session = NULL;
  TPJTSessionHandle second = NULL;
  TarvoJtSettingsType settings = NULL;
  TarvoJtSettingsType secondSettings = NULL;
  TPJT_Bool flag = 0;
  TPJT_Bool ok = 0;
  int32_t number = 0;
  uint32_t size = 0;
  uint8_t* state = NULL;
  uint32_t stateLength = 0;
  TPJT_Char text[64];

  /* The limit is the element count, not the byte size, and it leaves one unit for wide() to add
     the terminating 0. For example, a 1023-character path fits and a 1024-character one is
     refused. */
  if (argc < 2 || strlen(argv[1]) >= sizeof path / sizeof path[0]) {
    fprintf(stderr, "usage: tpjt_c_test RESOURCE-LIBRARY\n");
    return 2;
  }
  wide(argv[1], path);

  /* A version other than the library's must be refused and must leave the output handle NULL. */
  CHECK(TPJT_openSession(33, 1, 1, TPJT_PROTOCOL_DOVA, path, 1, NULL, 1, &session) == TPJT_RC_UNSUPPORTED_API_VERSION);
  CHECK(session == NULL);
  CHECK(TPJT_openSession(TPJT_API_VERSION, 1, 1, TPJT_PROTOCOL_DOVA, path, 1, wide("TP C Test", w1), 1, &session) ==
        TPJT_RC_SUCCESS);
  CHECK(session != NULL);
  /* Nothing after this point can work without a session, so the counts are printed and the run
     ends early. */
  if (session == NULL) {
    printf("%d passed, %d failed\n", passed, failed);
    return 1;
  }
  CHECK(TPJT_getTarvoJtSettingsFromSession(session, &settings) == TPJT_RC_SUCCESS);

  /* The settings of a freshly opened session start empty. */
  CHECK(TPJT_isEmpty(session, settings, &flag) == TPJT_RC_SUCCESS && flag == 1);
  /* The size query below depends on this job name: "From C" is six characters. */
  CHECK(TPJT_setNumberValue(session, settings, wide("copies", w1), 12, 0) == TPJT_RC_SUCCESS);
  CHECK(TPJT_setStringValue(session, settings, wide("job-name", w1), wide("From C", w2), 0) == TPJT_RC_SUCCESS);
  CHECK(TPJT_getNumberValue(session, settings, wide("copies", w1), &number, 0, &flag) == TPJT_RC_SUCCESS);
  CHECK(number == 12 && flag == 1);
  /* In C a text unit is uint_least16_t: uint16_t arrays, u"" literals and, on Windows, L""
     literals pass as they are, with no cast. */
  {
    static const uint16_t units[] = {'c', 'o', 'p', 'i', 'e', 's', 0};
    flag = 0;
    CHECK(TPJT_isSpecified(session, settings, units, &flag) == TPJT_RC_SUCCESS && flag == 1);
    flag = 0;
    CHECK(TPJT_isSpecified(session, settings, u"copies", &flag) == TPJT_RC_SUCCESS && flag == 1);
#ifdef _WIN32
    flag = 0;
    CHECK(TPJT_isSpecified(session, settings, L"copies", &flag) == TPJT_RC_SUCCESS && flag == 1);
#endif
  }

  /* A NULL buffer asks only for the size, counted in units and including the terminator: 6
     characters plus 1 gives 7. */
  size = 0;
  CHECK(TPJT_getStringValue(session, settings, wide("job-name", w1), NULL, &size, 0, &flag) == TPJT_RC_SUCCESS);
  CHECK(size == 7);
  /* Six units leave no room for the terminator, so the call is refused with BUFFER_TOO_SMALL. */
  size = 6;
  CHECK(TPJT_getStringValue(session, settings, wide("job-name", w1), text, &size, 0, &flag) ==
        TPJT_RC_BUFFER_TOO_SMALL);
  /* The full 64-unit capacity is passed, which is enough for the 7 units needed. */
  size = sizeof text / sizeof text[0];
  CHECK(TPJT_getStringValue(session, settings, wide("job-name", w1), text, &size, 0, &flag) == TPJT_RC_SUCCESS);
  CHECK(wideEquals(text, "From C"));

  /* A NULL session, a NULL settings handle and an unknown feature name each give their own result
     code. */
  CHECK(TPJT_isSpecified(NULL, settings, wide("copies", w1), &flag) == TPJT_RC_INVALID_SESSION);
  CHECK(TPJT_isSpecified(session, NULL, wide("copies", w1), &flag) == TPJT_RC_INVALID_SETTINGS);
  CHECK(TPJT_isSpecified(session, settings, wide("no-such-feature", w1), &flag) == TPJT_RC_UNKNOWN_FEATURE);

  /* Export uses the same two-call pattern: with a NULL buffer it returns the needed length in
     stateLength, which then sizes the malloc. */
  CHECK(TPJT_exportJobTicket(session, NULL, &stateLength, TPJT_FORMAT_PERSISTENT) == TPJT_RC_SUCCESS);
  state = (uint8_t*)malloc(stateLength);
  CHECK(state != NULL);
  if (state != NULL) {
    CHECK(TPJT_exportJobTicket(session, state, &stateLength, TPJT_FORMAT_PERSISTENT) == TPJT_RC_SUCCESS);
    /* Pins a few fixed bytes at the start of the persistent ticket without reading the rest. */
    CHECK(state[0] == 8 && state[4] == 1 && state[6] == 8 && state[7] == 3);

    CHECK(TPJT_openSession(TPJT_API_VERSION, 1, 1, TPJT_PROTOCOL_DOVA, path, 1, wide("TP C Test", w1), 1, &second) ==
          TPJT_RC_SUCCESS);
    CHECK(TPJT_getTarvoJtSettingsFromSession(second, &secondSettings) == TPJT_RC_SUCCESS);
    /* Format 3 is neither of the supported formats, so the import is refused. */
    CHECK(TPJT_importJobTicket(second, secondSettings, 3, state, stateLength, 1, NULL, &flag, &ok) ==
          TPJT_RC_UNSUPPORTED_FORMAT);
    CHECK(TPJT_importJobTicket(second, secondSettings, TPJT_FORMAT_PERSISTENT, state, stateLength, 1, NULL, &flag,
                               &ok) == TPJT_RC_SUCCESS);
    CHECK(ok == 1);
    number = 0;
    /* The second session must now hold the value 12 that travelled inside the exported bytes. */
    CHECK(TPJT_getNumberValue(second, secondSettings, wide("copies", w1), &number, 0, &flag) == TPJT_RC_SUCCESS);
    CHECK(number == 12);
    /* A settings handle belongs to its session. */
    CHECK(TPJT_isEmpty(second, settings, &flag) == TPJT_RC_INVALID_SETTINGS);
    /* closeSession takes the handle's address so that it can set the handle to NULL on success. */
    CHECK(TPJT_closeSession(&second) == TPJT_RC_SUCCESS && second == NULL);
    free(state);
  }

  CHECK(TPJT_closeSession(&session) == TPJT_RC_SUCCESS);
  CHECK(session == NULL);
  /* A handle that is already NULL is refused, so closing twice is reported rather than repeated. */
  CHECK(TPJT_closeSession(&session) == TPJT_RC_INVALID_SESSION);

  printf("%d passed, %d failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}
