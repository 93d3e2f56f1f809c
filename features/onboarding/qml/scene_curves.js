.pragma library

// The arithmetic of the intro's scenes: where a repeating clock stands and
// how a curve of the kit bends it.

/// The fractional part of `x`, in [0, 1) also for negative numbers.
function frac(x) {
    return x - Math.floor(x);
}

/// The value at `progress` (0…1) of a curve given as Motion gives them
/// (`easing.bezierCurve` form: control point, control point, end point per
/// segment, the last ending at (1, 1)), from (0, 0).
function bezier(curve, progress) {
    const p = Math.max(0, Math.min(1, progress));
    let x0 = 0, y0 = 0;
    for (let i = 0; i + 5 < curve.length; i += 6) {
        const x3 = curve[i + 4], y3 = curve[i + 5];
        if (p <= x3 || i + 6 >= curve.length)
            return segment(x0, y0, curve[i], curve[i + 1], curve[i + 2], curve[i + 3], x3, y3, p);
        x0 = x3;
        y0 = y3;
    }
    return p;
}

// One cubic segment: finds the parameter whose x is `x` by bisection (x
// grows monotonically along the kit's curves) and gives its y.
function segment(x0, y0, x1, y1, x2, y2, x3, y3, x) {
    const at = (a, b, c, d, s) => {
        const r = 1 - s;
        return r * r * r * a + 3 * r * r * s * b + 3 * r * s * s * c + s * s * s * d;
    };
    let low = 0, high = 1;
    for (let i = 0; i < 40; ++i) {
        const mid = (low + high) / 2;
        if (at(x0, x1, x2, x3, mid) < x)
            low = mid;
        else
            high = mid;
    }
    return at(y0, y1, y2, y3, (low + high) / 2);
}
