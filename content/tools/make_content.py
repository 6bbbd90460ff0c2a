#!/usr/bin/python3
"""Makes the placeholder pictures, sprite sheets and sounds of the sample content pack.

Reads every manifest in content/tools/manifests/*.json (or only the ones named on the
command line) and writes its outputs under content/. The output is deterministic, so
running it again without changes leaves git clean. See content/README.md for the manifest
format.
"""
import argparse
import hashlib
import json
import math
import os
import plistlib
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

from PIL import Image, ImageDraw, ImageFont

TOOLS_DIR = os.path.dirname(os.path.abspath(__file__))
CONTENT_DIR = os.path.dirname(TOOLS_DIR)
MANIFEST_DIR = os.path.join(TOOLS_DIR, "manifests")
# Every file the manifests wrote last time, so that outputs no manifest writes any more can be removed.
WRITTEN_LIST = os.path.join(TOOLS_DIR, "written.txt")

SAMPLE_RATE = 22050
SHEET_MAX_WIDTH = 1024
SHEET_PADDING = 2


class ManifestError(Exception):
    pass


# ---------------------------------------------------------------- templates


def expand(item):
    """Expands an entry with "for" (a list of variable dicts) or "range" ([first, last]) into
    one entry per variable set; every text in the entry is formatted with the variables."""
    if "for" in item and "range" in item:
        raise ManifestError("an entry has both \"for\" and \"range\": %r" % item)
    if "range" in item:
        first, last = item["range"]
        sets = [{"i": i} for i in range(first, last + 1)]
    elif "for" in item:
        sets = item["for"]
    else:
        return [item]
    body = {k: v for k, v in item.items() if k not in ("for", "range")}
    return [substitute(body, variables) for variables in sets]


_FIELD = re.compile(r"\{(\w+)(:[^{}]*)?\}")


def substitute(value, variables):
    """Formats the fields named by `variables`; other fields stay for an inner "for" or "range"."""
    if isinstance(value, str):
        def one(m):
            if m.group(1) not in variables:
                return m.group(0)
            return format(variables[m.group(1)], (m.group(2) or ":")[1:])
        return _FIELD.sub(one, value)
    if isinstance(value, list):
        return [substitute(v, variables) for v in value]
    if isinstance(value, dict):
        return {k: substitute(v, variables) for k, v in value.items()}
    return value


def expand_all(items):
    out = []
    for item in items:
        out.extend(expand(item))
    return out


# ---------------------------------------------------------------- pictures


def stable_colour(name):
    digest = hashlib.sha1(name.encode("utf-8")).digest()
    # Bright enough for black text.
    return tuple(120 + b % 120 for b in digest[:3])


def parse_colour(text, name):
    if text is None:
        return stable_colour(name)
    if isinstance(text, list):
        return tuple(text[:3])
    text = text.lstrip("#")
    if len(text) != 6:
        raise ManifestError("colour of %s is not #rrggbb: %r" % (name, text))
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


_FONT = None


def font():
    global _FONT
    if _FONT is None:
        # The built-in bitmap font keeps the output the same on every machine.
        _FONT = ImageFont.load_default()
    return _FONT


CJK_FONT = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"  # fonts-noto-cjk, from scripts/setup.sh
_CJK = None


def font_for(label):
    """The built-in bitmap font for Latin-1 labels; the CJK font of the setup for others
    (or '?' in place of what neither can draw)."""
    global _CJK
    try:
        label.encode("latin-1")
        return font(), label
    except UnicodeEncodeError:
        pass
    if _CJK is None and os.path.exists(CJK_FONT):
        _CJK = ImageFont.truetype(CJK_FONT, 14)
    if _CJK is not None:
        return _CJK, label
    return font(), label.encode("latin-1", "replace").decode("latin-1")


def text_block(label):
    """The label drawn black on transparency at the font's own size."""
    face, label = font_for(label)
    lines = label.split("\n")
    draw = ImageDraw.Draw(Image.new("L", (1, 1)))
    boxes = [draw.textbbox((0, 0), line or " ", font=face) for line in lines]
    line_h = max(b[3] for b in boxes) + 1
    width = max(b[2] for b in boxes) + 2
    img = Image.new("L", (width, line_h * len(lines) + 1), 0)
    draw = ImageDraw.Draw(img)
    for n, line in enumerate(lines):
        draw.text((1, n * line_h), line, fill=255, font=face)
    return img


def draw_placeholder(size, spec, name):
    w, h = size
    if w <= 0 or h <= 0:
        raise ManifestError("size of %s must be positive: %r" % (name, size))
    margin = spec.get("margin")
    if margin is not None:
        # A transparent band around the drawing: the picture keeps its size while what shows is smaller.
        if len(margin) != 4 or any(m < 0 for m in margin) or margin[0] + margin[2] >= h or margin[1] + margin[3] >= w:
            raise ManifestError("margin of %s must be [top, right, bottom, left] inside %r: %r" % (name, size, margin))
        top, right, bottom, left = margin
        inner = draw_placeholder((w - left - right, h - top - bottom), {k: v for k, v in spec.items() if k != "margin"},
                                 name)
        img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
        img.paste(inner, (left, top))
        return img
    shape = spec.get("shape", "rect")
    colour = parse_colour(spec.get("color"), name)
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    draw = ImageDraw.Draw(img)
    outline = tuple(max(0, c - 90) for c in colour) + (255,)
    fill = colour + (spec.get("alpha", 255),)
    box = (0, 0, w - 1, h - 1)
    if shape == "rect":
        draw.rectangle(box, fill=fill, outline=outline, width=max(1, min(w, h) // 40))
    elif shape == "ellipse":
        draw.ellipse(box, fill=fill, outline=outline, width=max(1, min(w, h) // 40))
    elif shape == "diamond":
        draw.polygon([(w / 2, 0), (w - 1, h / 2), (w / 2, h - 1), (0, h / 2)], fill=fill, outline=outline)
    elif shape == "none":
        pass
    else:
        raise ManifestError("unknown shape %r for %s" % (shape, name))
    label = spec.get("label")
    if label is None:
        label = os.path.splitext(os.path.basename(name))[0]
    if label:
        block = text_block(label)
        scale = max(1, min((w * 9 // 10) // block.width, (h * 9 // 10) // block.height))
        if block.width <= w and block.height <= h:
            block = block.resize((block.width * scale, block.height * scale), Image.NEAREST)
            ink = Image.new("RGBA", block.size, (0, 0, 0, 255))
            img.paste(ink, ((w - block.width) // 2, (h - block.height) // 2), block)
    return img


def save_picture(img, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    ext = os.path.splitext(path)[1].lower()
    if ext in (".jpg", ".jpeg"):
        flat = Image.new("RGB", img.size, (255, 255, 255))
        flat.paste(img, mask=img.split()[3])
        flat.save(path, "JPEG", quality=85)
    elif ext == ".png":
        img.save(path, "PNG", optimize=True)
    else:
        raise ManifestError("picture %s must end in .png or .jpg" % path)


# ---------------------------------------------------------------- sheets


def pack(frames):
    """Shelf packing in the given order: returns (positions, sheet size)."""
    x = y = shelf_h = 0
    width = 0
    positions = []
    for f in frames:
        w, h = f["size"]
        if w + 2 * SHEET_PADDING > SHEET_MAX_WIDTH:
            raise ManifestError("frame %s is wider than a sheet" % f["name"])
        if x + w + SHEET_PADDING > SHEET_MAX_WIDTH:
            x = 0
            y += shelf_h + SHEET_PADDING
            shelf_h = 0
        px, py = x + SHEET_PADDING, y + SHEET_PADDING
        positions.append((px, py))
        x = px + w
        shelf_h = max(shelf_h, h + SHEET_PADDING)
        width = max(width, x + SHEET_PADDING)
    return positions, (max(width, 1), max(y + shelf_h + SHEET_PADDING, 1))


def sheet_plist(frames, positions, size, texture_name):
    out = {}
    for f, (x, y) in zip(frames, positions):
        w, h = f["size"]
        out[f["name"]] = {
            "frame": "{{%d,%d},{%d,%d}}" % (x, y, w, h),
            "offset": "{0,0}",
            "rotated": False,
            "sourceSize": "{%d,%d}" % (w, h),
        }
    return {
        "frames": out,
        "metadata": {"format": 2, "textureFileName": texture_name, "size": "{%d,%d}" % size},
    }


def make_sheet(sheet, out_dir):
    plist_path = sheet["plist"]
    if not plist_path.endswith(".plist"):
        raise ManifestError("sheet %s must end in .plist" % plist_path)
    texture = os.path.basename(sheet_texture(sheet))
    frames = expand_all(sheet.get("frames", []))
    names = [f["name"] for f in frames]
    dupes = sorted({n for n in names if names.count(n) > 1})
    if dupes:
        raise ManifestError("sheet %s names frames twice: %s" % (plist_path, ", ".join(dupes)))
    defaults = {k: v for k, v in sheet.items() if k in ("size", "shape", "color")}
    frames = [dict(defaults, **f) for f in frames]
    positions, size = pack(frames)
    canvas = Image.new("RGBA", size, (0, 0, 0, 0))
    for f, pos in zip(frames, positions):
        canvas.paste(draw_placeholder(tuple(f["size"]), f, f["name"]), pos)
    save_picture(canvas, os.path.join(out_dir, sheet_texture(sheet)))
    with open(os.path.join(out_dir, plist_path), "wb") as fh:
        plistlib.dump(sheet_plist(frames, positions, size, texture), fh, sort_keys=True)
    return [plist_path, sheet_texture(sheet)]


# ---------------------------------------------------------------- sounds


def waveform(kind, phase):
    if kind == "sine":
        return math.sin(2 * math.pi * phase)
    if kind == "square":
        return 1.0 if (phase % 1.0) < 0.5 else -1.0
    if kind == "triangle":
        p = phase % 1.0
        return 4 * p - 1 if p < 0.5 else 3 - 4 * p
    raise ManifestError("unknown wave %r" % kind)


def synthesise(spec, name):
    kind = spec.get("wave", "sine")
    volume = float(spec.get("volume", 0.4))
    notes = spec.get("notes")
    if notes is None:
        digest = hashlib.sha1(name.encode("utf-8")).digest()
        notes = [[330 + digest[0] * 3, 0.08], [330 + digest[1] * 3, 0.1]]
    notes = notes * int(spec.get("repeat", 1))
    samples = []
    for freq, seconds in notes:
        count = int(seconds * SAMPLE_RATE)
        fade = min(count // 4, int(0.01 * SAMPLE_RATE))
        for n in range(count):
            if freq <= 0:
                samples.append(0)
                continue
            env = 1.0
            if fade:
                env = min(1.0, n / fade, (count - 1 - n) / fade)
            value = volume * env * waveform(kind, freq * n / SAMPLE_RATE)
            samples.append(int(max(-1.0, min(1.0, value)) * 32767))
    if not samples:
        raise ManifestError("sound %s has no length" % name)
    return samples


def encode_mp3(samples, path):
    lame = shutil.which("lame")
    if lame is None:
        raise ManifestError("the MP3 encoder 'lame' is missing: run scripts/setup.sh")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        wav_path = os.path.join(tmp, "in.wav")
        with wave.open(wav_path, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(SAMPLE_RATE)
            w.writeframes(struct.pack("<%dh" % len(samples), *samples))
        subprocess.run([lame, "--quiet", "-m", "m", "-b", "48", "--noreplaygain", wav_path, path],
                       check=True)


def make_sound(spec, out_dir):
    path = spec["path"]
    if not path.endswith(".mp3"):
        raise ManifestError("sound %s must end in .mp3" % path)
    encode_mp3(synthesise(spec, path), os.path.join(out_dir, path))
    return [path]


# ---------------------------------------------------------------- manifests


def load_manifests(names):
    files = sorted(f for f in os.listdir(MANIFEST_DIR) if f.endswith(".json"))
    if names:
        wanted = {n if n.endswith(".json") else n + ".json" for n in names}
        missing = wanted - set(files)
        if missing:
            raise ManifestError("no such manifest: %s" % ", ".join(sorted(missing)))
        files = [f for f in files if f in wanted]
    manifests = []
    for f in files:
        with open(os.path.join(MANIFEST_DIR, f), encoding="utf-8") as fh:
            try:
                manifests.append((f, json.load(fh)))
            except json.JSONDecodeError as e:
                raise ManifestError("%s: %s" % (f, e))
    return manifests


def check_path(path, manifest):
    norm = os.path.normpath(path)
    if os.path.isabs(path) or norm.startswith("..") or norm.startswith("tools" + os.sep):
        raise ManifestError("%s: output %s must stay inside content/ and outside tools/" % (manifest, path))


def sheet_texture(sheet):
    plist_path = sheet["plist"]
    name = sheet.get("texture", os.path.splitext(os.path.basename(plist_path))[0] + ".png")
    return os.path.join(os.path.dirname(plist_path), name)


def outputs(manifest_name, manifest):
    """Every file a manifest writes, checked before anything is written."""
    unknown = set(manifest) - {"pictures", "sheets", "sounds", "comment"}
    if unknown:
        raise ManifestError("%s: unknown sections %s" % (manifest_name, ", ".join(sorted(unknown))))
    paths = [p["path"] for p in expand_all(manifest.get("pictures", []))]
    for sheet in expand_all(manifest.get("sheets", [])):
        paths += [sheet["plist"], sheet_texture(sheet)]
    paths += [s["path"] for s in expand_all(manifest.get("sounds", []))]
    for p in paths:
        check_path(p, manifest_name)
    return paths


def claim_all(manifests):
    owners = {}
    for name, manifest in manifests:
        for p in outputs(name, manifest):
            if p in owners:
                raise ManifestError("%s and %s both write %s" % (owners[p], name, p))
            owners[p] = name
    return owners


def read_written(path):
    if not os.path.exists(path):
        return set()
    with open(path, encoding="utf-8") as fh:
        return {line.strip() for line in fh if line.strip()}


def remove_stale(owners, out_dir, list_path):
    """Removes what the last run wrote and no manifest writes now; records what they write now."""
    removed = 0
    for p in sorted(read_written(list_path) - set(owners)):
        check_path(p, os.path.basename(list_path))
        target = os.path.join(out_dir, p)
        if os.path.isfile(target):
            os.remove(target)
            removed += 1
            print("removed %s: no manifest writes it" % p)
    with open(list_path, "w", encoding="utf-8") as fh:
        fh.writelines(p + "\n" for p in sorted(owners))
    return removed


def build(manifest, out_dir):
    count = 0
    for pic in expand_all(manifest.get("pictures", [])):
        save_picture(draw_placeholder(tuple(pic["size"]), pic, pic["path"]), os.path.join(out_dir, pic["path"]))
        count += 1
    for sheet in expand_all(manifest.get("sheets", [])):
        os.makedirs(os.path.join(out_dir, os.path.dirname(sheet["plist"])), exist_ok=True)
        count += len(make_sheet(sheet, out_dir))
    for sound in expand_all(manifest.get("sounds", [])):
        count += len(make_sound(sound, out_dir))
    return count


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("manifests", nargs="*", help="manifest names (default: all)")
    parser.add_argument("--out", default=CONTENT_DIR, help="content folder to write into")
    args = parser.parse_args()
    try:
        # Ownership is checked across every manifest, also when only some are built.
        owners = claim_all(load_manifests([]))
        # The list belongs to the default content folder; another --out keeps one of its own.
        list_path = WRITTEN_LIST if os.path.abspath(args.out) == CONTENT_DIR else os.path.join(args.out, ".written.txt")
        remove_stale(owners, args.out, list_path)
        for name, manifest in load_manifests(args.manifests):
            print("%s: %d files" % (name, build(manifest, args.out)))
    except (ManifestError, KeyError, ValueError, subprocess.CalledProcessError) as e:
        print("make_content: %s" % e, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
