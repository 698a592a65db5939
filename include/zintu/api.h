/* Marks a declaration as part of the library's exported interface. The shared library exports
   exactly the declarations so marked; everything else stays inside it. Usable from C and C++. */
#ifndef ZINTU_API_H
#define ZINTU_API_H

#define ZINTU_API __attribute__((visibility("default")))

#endif
