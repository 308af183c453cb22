// An in-memory window manager: window classes, windows with their procedures and messages, the standard
// ListBox and ComboBox classes, GDI objects and device contexts that record what is drawn.
#pragma once

#include "Text.h"

#include <functional>
#include <string>
#include <vector>

namespace quorvine {

struct WindowTag;
struct GdiTag;
struct DcTag;
using HWND = WindowTag*;
using HGDIOBJ = GdiTag*;
using HBRUSH = HGDIOBJ;
using HFONT = HGDIOBJ;
using HRGN = HGDIOBJ;
using HDC = DcTag*;
using HINSTANCE = void*;
using HMENU = void*;
using HICON = void*;
using HCURSOR = void*;
using ATOM = uint16_t;
using LONG_PTR = intptr_t;

struct POINT { LONG x, y; };
struct SIZE { LONG cx, cy; };
struct RECT {
    LONG left, top, right, bottom;
    friend bool operator==(const RECT&, const RECT&) = default;
};

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

struct WNDCLASSEXW {
    UINT cbSize;
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCOLESTR lpszMenuName;
    LPCOLESTR lpszClassName;
    HICON hIconSm;
};

struct CREATESTRUCTW {
    void* lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy, cx, y, x;
    LONG style;
    LPCOLESTR lpszName;
    LPCOLESTR lpszClass;
    DWORD dwExStyle;
};

struct WINDOWPOS {
    HWND hwnd;
    HWND hwndInsertAfter;
    int x, y, cx, cy;
    UINT flags;
};

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
};

// Messages.
constexpr UINT WM_CREATE = 0x0001, WM_DESTROY = 0x0002, WM_MOVE = 0x0003, WM_SIZE = 0x0005, WM_SETFOCUS = 0x0007,
               WM_KILLFOCUS = 0x0008, WM_ENABLE = 0x000A, WM_SETTEXT = 0x000C, WM_GETTEXT = 0x000D,
               WM_GETTEXTLENGTH = 0x000E, WM_PAINT = 0x000F, WM_ERASEBKGND = 0x0014, WM_SHOWWINDOW = 0x0018,
               WM_SETFONT = 0x0030, WM_GETFONT = 0x0031, WM_WINDOWPOSCHANGING = 0x0046, WM_WINDOWPOSCHANGED = 0x0047,
               WM_NCCREATE = 0x0081, WM_NCDESTROY = 0x0082, WM_COMMAND = 0x0111, WM_CTLCOLOREDIT = 0x0133,
               WM_CTLCOLORLISTBOX = 0x0134, WM_DROPFILES = 0x0233, WM_USER = 0x0400;
constexpr UINT LB_ADDSTRING = 0x0180, LB_RESETCONTENT = 0x0184, LB_SETCURSEL = 0x0186, LB_GETCURSEL = 0x0188,
               LB_GETTEXT = 0x0189, LB_GETTEXTLEN = 0x018A, LB_GETCOUNT = 0x018B, LB_SETHORIZONTALEXTENT = 0x0194;
constexpr UINT CB_ADDSTRING = 0x0143, CB_GETCOUNT = 0x0146, CB_GETCURSEL = 0x0147, CB_GETLBTEXT = 0x0148,
               CB_GETLBTEXTLEN = 0x0149, CB_RESETCONTENT = 0x014B, CB_SETCURSEL = 0x014E, CB_SHOWDROPDOWN = 0x014F,
               CB_GETDROPPEDSTATE = 0x0157;
constexpr LRESULT LB_ERR = -1, CB_ERR = -1;
constexpr UINT LBN_SELCHANGE = 1, LBN_DBLCLK = 2, CBN_SELCHANGE = 1, CBN_SELENDOK = 9;

// Styles.
constexpr DWORD WS_CHILD = 0x40000000, WS_VISIBLE = 0x10000000, WS_DISABLED = 0x08000000,
                WS_CLIPSIBLINGS = 0x04000000, WS_CLIPCHILDREN = 0x02000000, WS_BORDER = 0x00800000,
                WS_VSCROLL = 0x00200000, WS_EX_CLIENTEDGE = 0x00000200;
constexpr DWORD LBS_NOTIFY = 0x0001, LBS_HASSTRINGS = 0x0040, LBS_NOINTEGRALHEIGHT = 0x0100;
constexpr DWORD CBS_DROPDOWNLIST = 0x0003, CBS_HASSTRINGS = 0x0200;
constexpr UINT CS_VREDRAW = 0x0001, CS_HREDRAW = 0x0002, CS_DBLCLKS = 0x0008, CS_GLOBALCLASS = 0x4000;
constexpr int SW_HIDE = 0, SW_SHOWNORMAL = 1, SW_SHOW = 5, SW_SHOWNA = 8;
constexpr UINT SWP_NOSIZE = 0x0001, SWP_NOMOVE = 0x0002, SWP_NOZORDER = 0x0004, SWP_NOREDRAW = 0x0008,
               SWP_NOACTIVATE = 0x0010, SWP_SHOWWINDOW = 0x0040, SWP_HIDEWINDOW = 0x0080;
constexpr int GWLP_WNDPROC = -4, GWLP_HINSTANCE = -6, GWLP_ID = -12, GWL_STYLE = -16, GWL_EXSTYLE = -20,
              GWLP_USERDATA = -21;

constexpr WORD LoWord(uintptr_t v) { return WORD(v & 0xFFFF); }
constexpr WORD HiWord(uintptr_t v) { return WORD((v >> 16) & 0xFFFF); }
constexpr WPARAM MakeWParam(WORD lo, WORD hi) { return WPARAM(lo) | (WPARAM(hi) << 16); }

// Classes.
ATOM RegisterClassExW(const WNDCLASSEXW* wc);
// A null instance finds the system classes ("ListBox", "ComboBox"); another finds that module's classes,
// then the global and system ones.
BOOL GetClassInfoExW(HINSTANCE instance, LPCOLESTR name, WNDCLASSEXW* wc);
BOOL UnregisterClassW(LPCOLESTR name, HINSTANCE instance);
int GetClassNameW(HWND hwnd, LPOLESTR buffer, int chars);

// Windows. Positions are in the parent's client coordinates.
HWND CreateWindowExW(DWORD exStyle, LPCOLESTR className, LPCOLESTR text, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menuOrId, HINSTANCE instance, void* param);
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
LRESULT SendMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Text messages carry 8-bit text in the ANSI code page.
LRESULT SendMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT DefWindowProcW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL ShowWindow(HWND hwnd, int command);
BOOL SetWindowPos(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
BOOL GetWindowRect(HWND hwnd, RECT* rect);  // in screen coordinates: the parents' offsets added up
BOOL GetClientRect(HWND hwnd, RECT* rect);
HWND GetParent(HWND hwnd);
BOOL IsWindowVisible(HWND hwnd);
BOOL EnableWindow(HWND hwnd, BOOL enable);  // answers whether it was disabled before
BOOL IsWindowEnabled(HWND hwnd);
LONG_PTR GetWindowLongPtrW(HWND hwnd, int index);
LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value);
int GetDlgCtrlID(HWND hwnd);
BOOL SetWindowTextW(HWND hwnd, LPCOLESTR text);
// The window owns the region from then on; a null region removes it.
int SetWindowRgn(HWND hwnd, HRGN region, BOOL redraw);
int GetWindowRgnBox(HWND hwnd, RECT* rect);
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
BOOL UpdateWindow(HWND hwnd);
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps);
HWND SetFocus(HWND hwnd);
HWND GetFocus();

// GDI.
constexpr int COLOR_WINDOW = 5, COLOR_WINDOWTEXT = 8, COLOR_BTNFACE = 15;
constexpr int NULLREGION = 1, SIMPLEREGION = 2, REGION_ERROR = 0;
constexpr UINT DT_LEFT = 0x0, DT_CENTER = 0x1, DT_VCENTER = 0x4, DT_SINGLELINE = 0x20;
constexpr COLORREF Rgb(BYTE r, BYTE g, BYTE b) { return COLORREF(r) | (COLORREF(g) << 8) | (COLORREF(b) << 16); }
struct LOGFONTA {
    LONG lfHeight, lfWidth, lfEscapement, lfOrientation, lfWeight;
    BYTE lfItalic, lfUnderline, lfStrikeOut, lfCharSet, lfOutPrecision, lfClipPrecision, lfQuality, lfPitchAndFamily;
    char lfFaceName[32];
};
COLORREF GetSysColor(int index);
HBRUSH GetSysColorBrush(int index);
HBRUSH CreateSolidBrush(COLORREF color);
HFONT CreateFontIndirectA(const LOGFONTA* font);
HRGN CreateRectRgn(int left, int top, int right, int bottom);
BOOL DeleteObject(HGDIOBJ object);
int GetRgnBox(HRGN region, RECT* rect);
// A brush's colour (a system colour for the COLOR_xxx + 1 form); a font's description.
bool BrushColor(HBRUSH brush, COLORREF& color);
bool DescribeFont(HFONT font, LOGFONTA& out);
// Live objects made by Create* and not deleted (for tests).
int GdiObjectCount();

// Device contexts record every drawing call.
struct DcOp {
    enum Kind { FillRect, DrawText, SetBkColor, SetTextColor, SelectObject } kind = FillRect;
    // Which text call drew: its count as given, and for DrawTextA its 8-bit bytes (terminator excluded).
    enum TextCall { DrawTextWide, DrawTextNarrow };
    RECT rect{};
    std::u16string text;
    UINT format = 0;
    COLORREF color = 0;
    HGDIOBJ object = nullptr;
    TextCall textCall = DrawTextWide;
    int count = 0;
    std::string narrowText;
};
HDC CreateRecordingDC();
BOOL DeleteDC(HDC dc);
HDC GetDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC dc);
const std::vector<DcOp>& DcOps(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetBkColor(HDC dc);
COLORREF SetTextColor(HDC dc, COLORREF color);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
int DrawTextW(HDC dc, LPCOLESTR text, int count, RECT* rect, UINT format);
int DrawTextA(HDC dc, const char* text, int count, RECT* rect, UINT format);

// Test support.
std::vector<HWND> ChildWindows(HWND parent);
// Everything drawn into the window by its paints since it was made.
std::vector<DcOp> WindowPaintOps(HWND hwnd);
// What a user's pick in a list does: select the row and tell the parent (LBN_SELCHANGE for a ListBox with
// LBS_NOTIFY, CBN_SELCHANGE for a ComboBox).
void UserSelectRow(HWND list, int row);
// Windows alive, in creation order.
std::vector<HWND> AllWindows();
// InvalidateRect calls since the last clear: the window, the rectangle given (if any) and the erase flag.
struct InvalidateCall {
    HWND hwnd;
    bool hasRect;
    RECT rect;
    BOOL erase;
};
std::vector<InvalidateCall> InvalidateCalls();
void ClearInvalidateCalls();

}  // namespace quorvine
