"""Reading the screen of an X display: pixels, what changed, and how often."""

import ctypes
import ctypes.util
import time

from xvfbplay.errors import Skip, Unconfirmed

SPRITE_BOX = 48  # a character stepping in place or a cursor blinking fits in this


class _XImage(ctypes.Structure):
    # The leading fields of Xlib's XImage, up to the ones read here.
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int)]


class Image:
    """Pixels of a screen area, 32 bits each, least significant byte first."""

    def __init__(self, data, width, height, stride):
        self.data, self.width, self.height, self.stride = data, width, height, stride

    def pixel(self, x, y):
        o = y * self.stride + x * 4
        return int.from_bytes(self.data[o:o + 3], "little")

    def row(self, y):
        return self.data[y * self.stride:y * self.stride + self.width * 4]

    def has_picture(self):
        """True when any pixel is not black (the padding byte is not looked at)."""
        return any(self.data[c::4].count(0) != len(self.data[c::4]) for c in range(3))


def _first_difference(a, b):
    lo, hi = 0, len(a)  # a[:lo] == b[:lo], a[:hi] != b[:hi]
    while hi - lo > 1:
        mid = (lo + hi) // 2
        if a[:mid] == b[:mid]:
            lo = mid
        else:
            hi = mid
    return lo


def changed_box(a, b):
    """The rectangle (left, top, right, bottom) holding every pixel that differs, or None."""
    box = None
    for y in range(a.height):
        ra, rb = a.row(y), b.row(y)
        if ra == rb:
            continue
        left = _first_difference(ra, rb) // 4
        right = a.width - _first_difference(ra[::-1], rb[::-1]) // 4
        box = (left, y, right, y + 1) if box is None else (
            min(box[0], left), box[1], max(box[2], right), y + 1)
    return box


def union(a, b):
    if a is None:
        return b
    if b is None:
        return a
    return (min(a[0], b[0]), min(a[1], b[1]), max(a[2], b[2]), max(a[3], b[3]))


class Screen:
    """Reads the root window of one X display through a connection of its own."""

    def __init__(self, display):
        name = ctypes.util.find_library("X11")
        if not name:
            raise Skip("libX11 not found (apt-get install libx11-6)")
        x = ctypes.CDLL(name)
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XGetImage.restype = ctypes.POINTER(_XImage)
        x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x.XFree.argtypes = [ctypes.c_void_p]
        x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.x = x
        self.connection = x.XOpenDisplay(display.encode())
        if not self.connection:
            raise Skip(f"cannot open X display {display}")
        self.root = x.XDefaultRootWindow(self.connection)

    def grab(self, x=0, y=0, width=640, height=480):
        all_planes, z_pixmap = (1 << 64) - 1, 2
        image = self.x.XGetImage(self.connection, self.root, x, y, width, height, all_planes, z_pixmap)
        if not image:
            raise Unconfirmed("the X server gave no picture")
        i = image.contents
        if i.bits_per_pixel != 32 or i.byte_order != 0:
            self.x.XFree(i.data)
            self.x.XFree(image)
            raise Skip("the screen is not 32 bits per pixel, least significant byte first")
        result = Image(ctypes.string_at(i.data, i.bytes_per_line * i.height), i.width, i.height, i.bytes_per_line)
        self.x.XFree(i.data)
        self.x.XFree(image)
        return result

    def shows_picture(self):
        """A few rows across the screen: enough to see a first frame, cheap to read."""
        return any(self.grab(0, y, 640, 1).has_picture() for y in (120, 240, 360))

    def close(self):
        self.x.XCloseDisplay(self.connection)


class Activity:
    def __init__(self, seconds, grabs, changes, box):
        self.seconds, self.grabs, self.changes, self.box = seconds, grabs, changes, box

    def small(self):
        """Nothing changed, or only what one character stepping in place or a cursor changes."""
        return self.box is None or (self.box[2] - self.box[0] <= SPRITE_BOX and self.box[3] - self.box[1] <= SPRITE_BOX)

    def __str__(self):
        if self.box is None:
            return "no change"
        w, h = self.box[2] - self.box[0], self.box[3] - self.box[1]
        return f"{w}x{h} px changing, {self.changes / self.seconds:.0f} of {self.grabs / self.seconds:.0f} reads/s"


def watch(screen, seconds):
    """Reads the screen as fast as it can for a while: what changed, and how often."""
    start = time.monotonic()
    previous = screen.grab()
    grabs, changes, box = 1, 0, None
    while time.monotonic() - start < seconds:
        current = screen.grab()
        grabs += 1
        b = changed_box(previous, current) if current.data != previous.data else None
        if b:
            changes += 1
            box = union(box, b)
        previous = current
    return Activity(time.monotonic() - start, grabs, changes, box)
