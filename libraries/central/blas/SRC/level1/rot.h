// Plane rotation: the thread-count hooks (always 1) of srot_, drot_, crot_ (shared with csrot_)
// and zrot_ (shared with zdrot_) are plain functions, the same on every target, declared in
// zintu/level1.h. Used by rot.cpp.
#pragma once
#include "vector_ops.h"
#include "zintu/level1.h"
