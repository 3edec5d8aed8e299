/* Links against the installed libtpjt and calls it: an API version it does not accept is
   refused without a session. */
#include <tpjt.h>

#include <stdio.h>

int main(void) {
  TPJTSessionHandle session = NULL;
  const TPJT_Result result = TPJT_openSession(TPJT_API_VERSION + 1, 1, 1, TPJT_PROTOCOL_DOVA, NULL, 1, NULL, 1,
                                              &session);
  printf("openSession: %d\n", (int)result);
  return result == TPJT_RC_UNSUPPORTED_API_VERSION && session == NULL ? 0 : 1;
}
