/* GoogleTest's getaddrinfo in statically linked test programs (-Wl,--wrap=getaddrinfo, see
   tests/CMakeLists.txt): a name lookup always fails. Its only caller is the result streaming of
   --gtest_stream_result_to, which these tests do not use, and glibc's own getaddrinfo cannot work
   in a static program without the shared NSS modules of the glibc it was linked against. */
#include <netdb.h>

int __wrap_getaddrinfo(const char* node, const char* service, const struct addrinfo* hints,
                       struct addrinfo** result);

int __wrap_getaddrinfo(const char* node, const char* service, const struct addrinfo* hints,
                       struct addrinfo** result) {
    (void)node;
    (void)service;
    (void)hints;
    *result = 0;
    return EAI_SYSTEM;
}
