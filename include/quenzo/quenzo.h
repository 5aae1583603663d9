#pragma once
// Everything of Quenzo in one include: the symbol controls, the canvas,
// bitmap and SVG output, the one-call API and the encoder kit.
//
//   #include <quenzo/quenzo.h>
//   quenzo::render("qrcode", "https://example.com").image->SaveToPNGFile("qr.png");
//
// The Qt integration (quenzo/qt/) is separate, as it needs Qt.

#include "quenzo/Render.h"

#include "quenzo/core/BitString.h"
#include "quenzo/core/Exception.h"
#include "quenzo/core/FunctionMatrix.h"
#include "quenzo/core/GaloisField.h"
#include "quenzo/core/Gs1.h"
#include "quenzo/core/ModuleMatrix.h"
#include "quenzo/core/ReedSolomon.h"
#include "quenzo/core/Text.h"

#include "quenzo/frame/Bitmap.h"
#include "quenzo/frame/Canvas.h"
#include "quenzo/frame/Color.h"
#include "quenzo/frame/Exception.h"
#include "quenzo/frame/Font.h"
#include "quenzo/frame/Geometry.h"
#include "quenzo/frame/GraphicControl.h"
#include "quenzo/frame/Properties.h"
#include "quenzo/frame/SvgCanvas.h"
#include "quenzo/frame/SymbolControl.h"
#include "quenzo/frame/Text.h"

#include "quenzo/linear/Barcode1D.h"
#include "quenzo/linear/Symbology.h"

#include "quenzo/pdf417/Compaction.h"
#include "quenzo/pdf417/CompactionProperty.h"
#include "quenzo/pdf417/MicroPDF417.h"
#include "quenzo/pdf417/PDF417.h"

#include "quenzo/datamatrix/Datamatrix.h"
#include "quenzo/datamatrix/DatamatrixTypes.h"

#include "quenzo/maxicode/Maxicode.h"

#include "quenzo/qr/MicroQRBitMap.h"
#include "quenzo/qr/MicroQRCode.h"
#include "quenzo/qr/MicroQRTypes.h"
#include "quenzo/qr/QRBitMap.h"
#include "quenzo/qr/QRCode.h"
#include "quenzo/qr/QRModules.h"
#include "quenzo/qr/QRTypes.h"

#include "quenzo/aztec/AztecCode.h"
#include "quenzo/aztec/AztecMap.h"
#include "quenzo/aztec/AztecTypes.h"
