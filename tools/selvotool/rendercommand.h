// selvo-tool render: draws a scene of pictures from an image pack with the
// bonus program's own screen drawing and writes the back buffer as PNG.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "bonus/engine/application.h"
#include "bonus/engine/drawlists.h"
#include "bonus/engine/screen.h"

class CImagePack;

// An application with the shared lists and one screen on the pack that
// clears to the colour: what the tool's pictures are drawn on.
struct ToolScreen {
  ToolScreen(CImagePack* pack, int32_t colour) : objects(10000), dirty(10000) {
    screen.Attach(&app, pack, &objects, &dirty);
    screen.fillBackground = 1;
    screen.backgroundColour = colour;
  }
  CDrawingApplication app;
  CObjectList objects;
  CRectList dirty;
  CScreen screen;
};

// args: SCENE OUT.png. The scene is a text of lines ('#' starts a comment):
//   pack FOLDER          the image pack (relative to the scene's folder)
//   background COLOUR    clear to 0xRRGGBB before drawing (default: black)
//   object PICTURE KIND ANCHOR X Y [MIRROR [OPACITY [subpixel]]]
//                        a visible object; PICTURE is a slot number or a
//                        picture's name, X and Y may have fractions (10.5)
//   set N FIELD VALUE    changes object N (from 0): x, y, visible, kind,
//                        anchor, mirror, opacity or picture
//   frame                draws what changed since the last frame
// Without a "frame" line the scene is drawn whole once. Gives the exit
// code: 0 when the PNG was written, 1 for a scene that cannot be drawn, 2
// for a bad command line.
// "render --sprites OUT.png" instead draws test pictures made by the tool
// turned, scaled, mirrored, narrowed, added and between pixels, captioned
// with a small glyph sheet made by the tool too.
int RunRenderCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunSpritesRender(const std::string& png, std::ostream& out, std::ostream& err);
// "render --showcase BIN_FOLDER OUT.png": the built data tree at a glance, a
// line in every font of the interface pack over the 52 card faces of the
// game pack fanned out.
int RunShowcaseRender(const std::string& bin, const std::string& png, std::ostream& out, std::ostream& err);

// selvo-tool fx FILE.lij --pack DIR [--out PREFIX]: fires the effect at the
// centre and writes 40 frames as PREFIX01.png .. PREFIX40.png ("fx-" by
// default). 0 when written, 1 for an effect or pack that cannot be read, 2
// for a bad command line.
int RunFxCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The back buffer as an RGB PNG; false (with the reason printed) when it
// cannot be written.
bool WriteBackBufferPng(const CDibImage& buffer, const std::string& png);
