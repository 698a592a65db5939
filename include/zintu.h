// Public interface of the zintu linear-algebra library.
#pragma once
#include "zintu/blas.h"
#include "zintu/config.h"
#include "zintu/machine.h"
#include "zintu/platform.h"
