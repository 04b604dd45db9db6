"""Flat shapes for the drawn pictures: signed distances (negative inside) to capsules, rounded
boxes and polygons."""
import math


def capsule(px, py, ax, ay, bx, by, r):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy) - r


def rounded_box(px, py, cx, cy, hx, hy, r):
    qx, qy = abs(px - cx) - hx + r, abs(py - cy) - hy + r
    return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r


def polygon(px, py, points):
    """Signed distance to a closed polygon: negative inside."""
    inside = False
    best = float("inf")
    for i, (ax, ay) in enumerate(points):
        bx, by = points[i - 1]
        best = min(best, capsule(px, py, ax, ay, bx, by, 0.0))
        if (ay > py) != (by > py) and px < ax + (py - ay) * (bx - ax) / (by - ay):
            inside = not inside
    return -best if inside else best
