#!/usr/bin/python3
"""Plots the Gerber and drill files of a few KiCad 6 demo boards for Tracora's import tests.

Run once, by hand, on a machine with Debian's `kicad` and `kicad-demos` packages (KiCad 6.0.x,
whose python module `pcbnew` does the plotting; KiCad 6 has no command-line plotter):

    /usr/bin/python3 scripts/make-kicad-corpus.py [demo-folder] [output-folder]

The defaults are /usr/share/kicad/demos and tests/data/import/kicad6. The tests only read the
stored files; they never need KiCad. The options are those of KiCad's plot dialog with X2
attributes and net attributes on, and one merged metric drill file in decimal format.
"""
import os
import sys

import pcbnew

BOARDS = {
    "ecc83": "ecc83/ecc83-pp.kicad_pcb",
    "stickhub": "stickhub/StickHub.kicad_pcb",
}
LAYERS = [pcbnew.F_Cu, pcbnew.B_Cu, pcbnew.F_SilkS, pcbnew.B_SilkS, pcbnew.Edge_Cuts]


def plot(board_path, out_dir):
    board = pcbnew.LoadBoard(board_path)
    os.makedirs(out_dir, exist_ok=True)
    pc = pcbnew.PLOT_CONTROLLER(board)
    po = pc.GetPlotOptions()
    po.SetOutputDirectory(out_dir)
    po.SetPlotFrameRef(False)
    po.SetUseGerberProtelExtensions(False)
    po.SetUseGerberAttributes(True)
    po.SetUseGerberX2format(True)
    po.SetIncludeGerberNetlistInfo(True)
    po.SetCreateGerberJobFile(False)
    po.SetSubtractMaskFromSilk(False)
    po.SetExcludeEdgeLayer(True)
    po.SetUseAuxOrigin(False)
    po.SetGerberPrecision(6)
    po.SetDrillMarksType(pcbnew.PCB_PLOT_PARAMS.NO_DRILL_SHAPE)
    for layer in LAYERS:
        # The file name suffix KiCad's plot dialog uses: the standard layer name, "." as "_".
        suffix = board.GetStandardLayerName(layer).replace(".", "_")
        pc.SetLayer(layer)
        pc.OpenPlotfile(suffix, pcbnew.PLOT_FORMAT_GERBER, suffix)
        pc.PlotLayer()
    pc.ClosePlot()

    drill = pcbnew.EXCELLON_WRITER(board)
    drill.SetOptions(False, False, pcbnew.wxPoint(0, 0), True)
    drill.SetFormat(True, pcbnew.EXCELLON_WRITER.DECIMAL_FORMAT)
    drill.CreateDrillandMapFilesSet(out_dir, True, False)

    box = board.GetBoardEdgesBoundingBox()
    print("%s: outline %.3f x %.3f mm" % (os.path.basename(board_path), pcbnew.ToMM(box.GetWidth()),
                                          pcbnew.ToMM(box.GetHeight())))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    demos = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/kicad/demos"
    out = sys.argv[2] if len(sys.argv) > 2 else os.path.join(here, "..", "tests", "data", "import", "kicad6")
    for name, rel in BOARDS.items():
        plot(os.path.join(demos, rel), os.path.join(out, name))


if __name__ == "__main__":
    main()
