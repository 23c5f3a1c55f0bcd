// CPoint, CSize and CRect: the Win32 POINT, SIZE and RECT with the usual arithmetic.
#ifndef AFX_GEOMETRY_H
#define AFX_GEOMETRY_H

#include <windows.h>

// Adds constructors, arithmetic and comparison to the Win32 SIZE, POINT and RECT. The three
// classes add no data members and no virtual functions, so they keep the layout of their bases and
// can go straight to Win32 calls. Subtracting two points gives a size, and adding that size to the
// second point gives back the first. Default construction zeroes every field, which the plain
// structs do not do.
class CSize : public SIZE
{
public:
    CSize() { cx = 0; cy = 0; }
    CSize(int initCX, int initCY) { cx = initCX; cy = initCY; }
    BOOL operator==(SIZE size) const { return cx == size.cx && cy == size.cy; }
    BOOL operator!=(SIZE size) const { return !(*this == size); }
};

class CPoint : public POINT
{
public:
    CPoint() { x = 0; y = 0; }
    CPoint(int initX, int initY) { x = initX; y = initY; }
    CPoint(POINT pt) { x = pt.x; y = pt.y; }
    // A point packed into a message parameter: x in the low word, y in the high word, both signed.
    explicit CPoint(LPARAM dwPoint)
    {
        // LOWORD yields an unsigned value, so without the cast to short a coordinate of -1
        // (0xFFFF) would read as 65535. Negative values are normal, as on a monitor left of the
        // primary one.
        x = static_cast<short>(LOWORD(dwPoint));
        y = static_cast<short>(HIWORD(dwPoint));
    }
    void Offset(int xOffset, int yOffset) { x += xOffset; y += yOffset; }
    BOOL operator==(POINT pt) const { return x == pt.x && y == pt.y; }
    BOOL operator!=(POINT pt) const { return !(*this == pt); }
    CPoint operator+(SIZE size) const { return CPoint(x + size.cx, y + size.cy); }
    CPoint operator-(SIZE size) const { return CPoint(x - size.cx, y - size.cy); }
    CSize operator-(POINT pt) const { return CSize(x - pt.x, y - pt.y); }
};

class CRect : public RECT
{
public:
    CRect() { left = top = right = bottom = 0; }
    CRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
    CRect(const RECT& rc) { left = rc.left; top = rc.top; right = rc.right; bottom = rc.bottom; }
    // Right and bottom lie just past the area: (10, 20) with size 30 by 40 gives right 40 and
    // bottom 60.
    CRect(POINT topLeft, SIZE size)
    {
        left = topLeft.x; top = topLeft.y; right = left + size.cx; bottom = top + size.cy;
    }

    // Negative when right is less than left; nothing here swaps the edges.
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    CPoint TopLeft() const { return CPoint(left, top); }
    CPoint BottomRight() const { return CPoint(right, bottom); }
    // Also TRUE for a negative width or height.
    BOOL IsRectEmpty() const { return ::IsRectEmpty(this); }
    // Points on the left and top edges are inside, those on the right and bottom edges outside.
    BOOL PtInRect(POINT pt) const { return ::PtInRect(this, pt); }
    void SetRect(int l, int t, int r, int b) { ::SetRect(this, l, t, r, b); }
    void SetRectEmpty() { ::SetRectEmpty(this); }
    void InflateRect(int dx, int dy) { ::InflateRect(this, dx, dy); }
    // Each side moves in, so the width shrinks by twice dx: 10 wide deflated by 6 becomes -2.
    void DeflateRect(int dx, int dy) { ::InflateRect(this, -dx, -dy); }
    void OffsetRect(int dx, int dy) { ::OffsetRect(this, dx, dy); }
    void OffsetRect(POINT pt) { ::OffsetRect(this, pt.x, pt.y); }
    // Compares all four edges, so two empty rectangles in different places are unequal.
    BOOL operator==(const RECT& rc) const { return ::EqualRect(this, &rc); }
    BOOL operator!=(const RECT& rc) const { return !::EqualRect(this, &rc); }
    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }
};

#endif
