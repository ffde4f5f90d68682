package { public final class uint { public function uint(value:* = undefined) {} } }
