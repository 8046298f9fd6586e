#pragma once

#include "core/history.h"

// Gives messages of the same minute distinct, increasing seconds (when the
// history's GenSeconds is set).
void GenerateSeconds(THistory& History);
