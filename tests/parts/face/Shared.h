#pragma once
// A header beside the face that every part may include.
