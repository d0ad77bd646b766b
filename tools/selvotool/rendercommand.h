// selvo-tool render: draws a scene of pictures from an image pack with the
// bonus program's own screen drawing and writes the back buffer as PNG.
#pragma once

#include <ostream>
#include <string>
#include <vector>

class CDibImage;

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

// The back buffer as an RGB PNG; false (with the reason printed) when it
// cannot be written.
bool WriteBackBufferPng(const CDibImage& buffer, const std::string& png);
