#pragma once
// The same upward include in angle brackets.
#include <high/High.h>
