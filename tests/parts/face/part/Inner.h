#pragma once
// The part reaching up to its face and across to another part, once in each include form.
#include "face/Face.h"
#include <face/other/Other.h>
