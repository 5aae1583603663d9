#pragma once
// The exception class lives with the encoders, which raise it too.
#include "quenzo/core/Exception.h"
