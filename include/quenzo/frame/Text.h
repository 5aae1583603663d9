#pragma once
// The text helpers live with the encoders, which use them too.
#include "quenzo/core/Text.h"
