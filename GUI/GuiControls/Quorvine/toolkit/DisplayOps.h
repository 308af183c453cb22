// The display's and its companions' operations as one table each: name and number of pointer-sized
// arguments, for the code that passes them on or stands in for them. The display's operations 1
// (GetColourState) and 25 (GetColour) carry typed arguments and are left out; the third column marks the
// operations that need a display to exist before they run.
#pragma once

#include <cstdint>

#define QP7_ARGS_0
#define QP7_ARGS_1 intptr_t a1
#define QP7_ARGS_2 QP7_ARGS_1, intptr_t a2
#define QP7_ARGS_3 QP7_ARGS_2, intptr_t a3
#define QP7_ARGS_4 QP7_ARGS_3, intptr_t a4
#define QP7_ARGS_5 QP7_ARGS_4, intptr_t a5
#define QP7_ARGS_6 QP7_ARGS_5, intptr_t a6
#define QP7_ARGS_7 QP7_ARGS_6, intptr_t a7
#define QP7_ARGS_8 QP7_ARGS_7, intptr_t a8
#define QP7_ARGS_9 QP7_ARGS_8, intptr_t a9
#define QP7_ARGS_10 QP7_ARGS_9, intptr_t a10
#define QP7_ARGS_11 QP7_ARGS_10, intptr_t a11
#define QP7_ARGS_12 QP7_ARGS_11, intptr_t a12

#define QP7_NAMES_0
#define QP7_NAMES_1 a1
#define QP7_NAMES_2 QP7_NAMES_1, a2
#define QP7_NAMES_3 QP7_NAMES_2, a3
#define QP7_NAMES_4 QP7_NAMES_3, a4
#define QP7_NAMES_5 QP7_NAMES_4, a5
#define QP7_NAMES_6 QP7_NAMES_5, a6
#define QP7_NAMES_7 QP7_NAMES_6, a7
#define QP7_NAMES_8 QP7_NAMES_7, a8
#define QP7_NAMES_9 QP7_NAMES_8, a9
#define QP7_NAMES_10 QP7_NAMES_9, a10
#define QP7_NAMES_11 QP7_NAMES_10, a11
#define QP7_NAMES_12 QP7_NAMES_11, a12

// X(name, argument count, needs a display first)
#define QP7_DISPLAY_FRAME_OPS(X) \
    X(Frame1, 0, 0) X(Frame2, 6, 0) X(Frame3, 5, 0) X(Frame4, 7, 0) X(Frame5, 9, 0) X(Frame6, 3, 0) X(Frame7, 4, 0) \
    X(Frame8, 1, 0) X(Frame9, 1, 0) X(Frame10, 2, 0)

#define QP7_DISPLAY_OVERLAY_OPS(X) X(Overlay1, 3, 0) X(Overlay2, 3, 0) X(Overlay3, 3, 0) X(Overlay4, 3, 0)

#define QP7_DISPLAY_OPS(X)                                                                                           \
    X(Display3, 9, 1) X(Display4, 3, 1) X(Display5, 2, 1) X(Display6, 1, 1) X(Display7, 5, 1) X(Display8, 2, 0)     \
    X(Display9, 0, 0) X(Display10, 2, 0) X(Display11, 0, 0) X(Display12, 1, 0) X(Display13, 1, 0)                  \
    X(Display14, 1, 0) X(Display15, 1, 0) X(Display16, 1, 0) X(Display17, 1, 0) X(Display18, 1, 0)                 \
    X(Display19, 2, 0) X(Display20, 2, 1) X(Display21, 8, 0) X(Display22, 8, 0) X(Display23, 8, 0)                 \
    X(Display24, 3, 0) X(Display26, 4, 0) X(Display27, 4, 0) X(Display28, 6, 0) X(Display29, 2, 0)                 \
    X(Display30, 12, 0) X(Display31, 12, 0) X(Display32, 8, 0) X(Display33, 2, 0) X(Display34, 12, 0)              \
    X(Display35, 11, 0) X(Display36, 11, 0) X(Display37, 2, 0) X(Display38, 3, 0) X(Display39, 1, 0)               \
    X(Display40, 6, 0) X(Display41, 7, 0) X(Display42, 4, 0) X(Display43, 3, 1)
