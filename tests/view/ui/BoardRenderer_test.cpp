/*
 * GUI tests for BoardRenderer drawing a BoardView of a one-track project at 1000 board units per
 * pixel. Scene builds the project and editing state first, then the view and renderer from
 * references to them, and shows a 500 × 400 view. Each test grabs the viewport and reads pixel
 * colours. The renderer keeps the board picture in a frame image apart from the overlay. Tests
 * compare the frame's cache key to see whether the board was redrawn, and compare the frame with a
 * fresh DrawBoard image to see whether it is exact.
 */
#include "model/Board.h"
#include "model/Component.h"
#include "model/EditingState.h"
#include "model/Undo.h"
#include "view/BoardDrawing.h"
#include "view/Overlay.h"
#include "view/ui/BoardRenderer.h"
#include "view/ui/BoardView.h"

#include <QTest>

using namespace tracora;

// One 1 mm track on C1 from (10, −10) to (30, −10) mm, drawn at 1 px = 0.1 mm without the grid.
struct SceneData {
    Project project;
    EditingState state;
    SceneData()
    {
        project.boards.push_back(std::make_unique<Board>());
        project.activeIndex = 0;
        TObjekt t = NewObject();
        InitTrack(t, 10000, C1);
        AddPoint(t, {100000, -100000});
        AddPoint(t, {300000, -100000});
        project.boards[0]->add(std::move(t));
        state.board = project.boards[0]->record;
        state.board.ActiveLayer = C1;
        state.board.Zoom = 0.001;
    }
};

// SceneData is a base class, so project and state exist before view and renderer are built from
// them. Members then initialise in declaration order, view before renderer.
struct Scene : SceneData {
    BoardView view{project, state};
    BoardRenderer renderer{view, project, state};
    Scene()
    {
        // With the grid hidden, only the track and the overlays differ from the background.
        view.options().gridVisible = false;
        view.resize(500, 400);
        view.show();
    }
};

class BoardRendererTest : public QObject {
    Q_OBJECT
private slots:
    void drawsTheBoardAndOverlaysWithoutRedrawingIt()
    {
        Scene scene;
        Board &b = *scene.project.boards[0];
        BoardView &view = scene.view;
        BoardRenderer &renderer = scene.renderer;
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        QImage shot = view.viewport()->grab().toImage();
        // The track's centre line is 100 px down and runs from x 100 to 300 px. Row 130 lies 30 px
        // away from the 10 px wide track.
        QCOMPARE(QColor(shot.pixel(200, 100)), QColor(30, 106, 249));
        QCOMPARE(QColor(shot.pixel(200, 130)), QColor(0, 0, 0));
        // The frame's cache key identifies the board picture, so a later check can tell whether it
        // was redrawn.
        const qint64 frameKey = renderer.frame().cacheKey();

        renderer.overlay().crosshair = true;
        renderer.overlay().options.textBox = false;
        renderer.overlay().options.diagonal = false;
        renderer.overlay().pointer = {150.5, 130.5};
        renderer.overlayChanged();
        shot = view.viewport()->grab().toImage();
        // Pixel (350, 130) lies on the crosshair's horizontal line through the pointer.
        QCOMPARE(QColor(shot.pixel(350, 130)), QColor(255, 255, 255));
        QCOMPARE(renderer.frame().cacheKey(), frameKey);  // the layout was not repainted

        b.objects[0]->Selected = 1;
        renderer.overlay().crosshair = false;
        // After Selected changes, invalidateObject makes the track redraw in the selection colour.
        renderer.invalidateObject(*b.objects[0]);
        shot = view.viewport()->grab().toImage();
        QCOMPARE(QColor(shot.pixel(200, 100)), QColor(255, 170, 255));
        b.objects[0]->Selected = 0;
        renderer.invalidateObject(*b.objects[0]);

        // The autorouter's search rectangle: translucent blue over the picture, alone too.
        renderer.overlay().searchRect = QRectF(QPointF(50000, -200000), QPointF(250000, -150000));
        renderer.overlayChanged();
        shot = view.viewport()->grab().toImage();
        const QColor inside(shot.pixel(100, 170)), outside(shot.pixel(100, 250));
        QVERIFY(inside.blue() > 0 && inside.red() < inside.blue());
        QCOMPARE(outside, QColor(0, 0, 0));
        renderer.overlay().searchRect.reset();
        renderer.overlayChanged();
        QCOMPARE(QColor(view.viewport()->grab().toImage().pixel(100, 170)), QColor(0, 0, 0));

        // Switching antialiasing rebuilds the frame, so its cache key changes while the track
        // colour stays the same.
        renderer.setAntialias(false);
        shot = view.viewport()->grab().toImage();
        QCOMPARE(QColor(shot.pixel(200, 100)), QColor(30, 106, 249));
        QVERIFY(renderer.frame().cacheKey() != frameKey);
    }

    // Committed edits, undo and redo show at the next paint: nobody tells the renderer.
    void changesThroughTheCommandPathShowWithoutInvalidation()
    {
        Scene scene;
        Project &project = scene.project;
        EditingState &state = scene.state;
        Board &b = *project.boards[0];
        BoardView &view = scene.view;
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QColor track(30, 106, 249), background(0, 0, 0);
        auto at = [&](int x, int y) { return QColor(view.viewport()->grab().toImage().pixel(x, y)); };
        QCOMPARE(at(200, 100), track);

        // Edits made inside a Transaction appear after commit without any invalidate call on the
        // renderer.
        Transaction move(project, state);
        MoveBy(*b.objects[0], 0, -100000);  // 100 px down
        QVERIFY(move.commit());
        QCOMPARE(at(200, 100), background);
        QCOMPARE(at(200, 200), track);

        // Undo and Redo also show at the next grab.
        QVERIFY(Undo(project, state));
        QCOMPARE(at(200, 100), track);
        QCOMPARE(at(200, 200), background);
        QVERIFY(Redo(project, state));
        QCOMPARE(at(200, 200), track);
    }

    // A component whose ID text uses its placement data shows the pick-and-place cross at its
    // placement position, in both back ends; it follows edits and goes when the data is off.
    void pickAndPlaceMarkerFollowsTheComponent()
    {
        Scene scene;
        Project &project = scene.project;
        Board &b = *project.boards[0];
        BoardView &view = scene.view;
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        {
            Transaction t(project, scene.state);
            for (float x : {80000.f, 120000.f}) {  // copper centred on (10, −25) mm: pixel (100, 250)
                TObjekt p = NewObject();
                InitPad(p, {x, -250000}, C1, 1, 5000, 2000);
                p.ComponentNo = 1;
                b.add(std::move(p));
            }
            TObjekt id = NewObject();
            // The ID text sits far from the pads, at (400, 350) px. With UsePickPlace set, the
            // marker is checked around the pads' centre at (100, 250) instead.
            InitText(id, {400000, -350000}, QStringLiteral("R1"), S1, 13000, 1, 1, false, false, 0);
            id.Form = 1;
            id.ComponentNo = 1;
            id.UsePickPlace = 1;
            b.add(std::move(id));
            QVERIFY(t.commit());
        }
        // Returns the greatest lightness in the 3 × 3 pixels around (x, y), which tolerates a
        // one-pixel offset in where the marker is drawn.
        auto brightest = [&](int x, int y) {
            const QImage shot = view.viewport()->grab().toImage();
            int v = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) v = std::max(v, QColor(shot.pixel(x + dx, y + dy)).lightness());
            return v;
        };
        for (bool aa : {true, false}) {
            scene.renderer.setAntialias(aa);
            // The cross is checked 3 px from its centre, both across and up, and must not reach 9
            // px.
            QVERIFY2(brightest(103, 250) > 100 && brightest(100, 247) > 100, aa ? "anti-aliased" : "plain");
            QCOMPARE(brightest(109, 250), 0);
        }

        Transaction move(project, scene.state);
        for (auto &o : b.objects)
            if (o->ComponentNo == 1) MoveBy(*o, 0, -50000);  // 50 px down
        QVERIFY(move.commit());
        QVERIFY(brightest(103, 300) > 100);
        QCOMPARE(brightest(103, 250), 0);

        Transaction off(project, scene.state);
        // Clearing UsePickPlace on the component's ID text removes the marker and empties the
        // context's placeMarkers.
        ComponentIdText(b.objects, 1)->UsePickPlace = 0;
        QVERIFY(off.commit());
        QCOMPARE(brightest(103, 300), 0);
        QCOMPARE(scene.renderer.context().placeMarkers.size(), size_t(0));
    }

    // A zoom step shows the old picture scaled at once, then the exact one without any call;
    // a scroll keeps the picture and draws the new strip.
    void zoomAndScrollReachTheExactPicture()
    {
        Scene scene;
        BoardView &view = scene.view;
        BoardRenderer &renderer = scene.renderer;
        const Board &b = *scene.project.boards[0];
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Draws the board afresh at the frame's size with the renderer's own context, as the
        // reference for an exact frame.
        auto exact = [&] {
            QImage img(renderer.frame().size(), QImage::Format_ARGB32_Premultiplied);
            DrawBoard(img, b, renderer.context());
            return img;
        };
        // Grabbing paints the viewport, after which the frame matches the reference.
        view.viewport()->grab();
        QVERIFY(renderer.frame() == exact());

        view.zoomCentred(2);
        // Right after the zoom, the frame is the old picture scaled, so it differs from the
        // reference. QTRY_VERIFY then keeps the event loop running until the exact frame arrives,
        // with no further call.
        view.viewport()->repaint();
        QVERIFY(renderer.frame() != exact());  // the stand-in
        QTRY_VERIFY(renderer.frame() == exact());
        const QImage shot = view.viewport()->grab().toImage();
        // The viewport shows the frame: its centre pixel matches the frame's centre pixel.
        QCOMPARE(QColor(shot.pixel(renderer.frame().width() / 2, renderer.frame().height() / 2)),
                 QColor(renderer.frame().pixel(renderer.frame().width() / 2, renderer.frame().height() / 2)));

        // A scroll of 30 × 20 px keeps the rest of the picture and draws only the new strip, and
        // the frame still equals the reference.
        view.scrollTo(view.mapping().scrollX + 30, view.mapping().scrollY + 20);
        view.viewport()->grab();
        QVERIFY(renderer.frame() == exact());
    }
};

// QTEST_MAIN runs the slots. Including the .moc file gives the Q_OBJECT class declared in this
// source file its meta-object code.
QTEST_MAIN(BoardRendererTest)
#include "BoardRenderer_test.moc"
