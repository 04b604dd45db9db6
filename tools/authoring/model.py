"""Small builders for Ember's scene and prefab JSON: objects, components, shapes, UI."""
import math


def _placement(o, pos, euler, scale):
    t = {}
    if pos is not None:
        t["position"] = [round(v, 4) for v in pos]
    if euler is not None:
        t["euler"] = [round(v, 3) for v in euler]
    if scale is not None:
        t["scale"] = [round(v, 4) for v in scale]
    if t:
        o["transform"] = t


def obj(name, pos=None, euler=None, scale=None, layer=None, active=None, comps=None, children=None):
    o = {"name": name}
    if active is not None:
        o["active"] = active
    if layer is not None:
        o["layer"] = layer
    _placement(o, pos, euler, scale)
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def inst(prefab, name=None, pos=None, euler=None, scale=None, overrides=None, children=None, active=None):
    o = {"prefab": prefab}
    if name:
        o["name"] = name
    if active is not None:
        o["active"] = active
    _placement(o, pos, euler, scale)
    if overrides:
        o["overrides"] = overrides
    if children:
        o["children"] = children
    return o


def comp(kind, fields=None, enabled=None):
    c = {"type": kind}
    if enabled is not None:
        c["enabled"] = enabled
    if fields:
        c["fields"] = fields
    return c


def mat(name):
    return "materials/" + name + ".json"


def renderer(mesh, material):
    return comp("MeshRenderer", {"mesh": mesh, "materials": [mat(material)]})


def box(size, radius=None):
    if radius is None:
        return {"primitive": "box", "size": [round(v, 4) for v in size]}
    return {"primitive": "roundedBox", "size": [round(v, 4) for v in size], "radius": radius}


def shape(name, mesh, material, pos=None, euler=None, scale=None, layer=None, extra=None, children=None, active=None):
    comps = [renderer(mesh, material)] + (extra or [])
    return obj(name, pos, euler, scale, layer=layer, comps=comps, children=children, active=active)


def static_box(name, center, size, layer, trigger=False, material=None, radius=None):
    """A box that is drawn (when it has a material) and collides or catches rays."""
    comps = []
    if material:
        comps.append(renderer(box(size, radius), material))
    fields = {"size": [round(v, 4) for v in size]}
    if trigger:
        fields["isTrigger"] = True
    comps.append(comp("BoxCollider", fields))
    return obj(name, center, layer=layer, comps=comps)


def look_euler(pos, target):
    """Euler angles (degrees) of a forward (+z) axis from pos towards target, y up."""
    dx, dy, dz = (target[i] - pos[i] for i in range(3))
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = math.degrees(math.atan2(-dy, math.hypot(dx, dz)))
    return [pitch, yaw, 0.0]


# UI --------------------------------------------------------------------------------------

def rect(anchor=(0.5, 0.5), size=(100, 100), pos=(0, 0), pivot=(0.5, 0.5), anchor_max=None):
    fields = {"anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor), "pivot": list(pivot),
              "anchoredPosition": list(pos), "size": list(size)}
    return comp("UiRect", fields)


def stretch():
    return rect((0, 0), (0, 0), (0, 0), (0.5, 0.5), (1, 1))


def image(color, sprite=None, raycast=True):
    fields = {"color": color}
    if sprite:
        fields["sprite"] = sprite
    if not raycast:
        fields["raycastTarget"] = False
    return comp("Image", fields)


def text(value, size=48, color=(1, 1, 1, 1), align="middleCenter"):
    return comp("Text", {"color": list(color), "raycastTarget": False, "text": value, "fontSize": size,
                         "alignment": align})


def label(name, value, size, color=(1, 1, 1, 1), anchor=(0.5, 0.5), rsize=(600, 100), pos=(0, 0), align="middleCenter",
          active=None):
    return obj(name, active=active, comps=[rect(anchor, rsize, pos), text(value, size, color, align)])


def button(name, caption, calls, anchor, size, pos, color, active=None, extra=None, children=None, caption_size=56,
           pivot=(0.5, 0.5)):
    comps = [rect(anchor, size, pos, pivot), image(color),
             comp("Button", {"onClick": calls, "clickSound": "tap"})] + (extra or [])
    kids = [obj("Caption", comps=[stretch(), text(caption, caption_size)])] + (children or [])
    return obj(name, active=active, comps=comps, children=kids)


def call(target, method):
    return {"target": target, "method": method}
